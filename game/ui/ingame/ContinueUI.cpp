/*
 * Offers to go on with a run for a video or for diamonds, and counts as refused when the countdown
 * ends. OnEnable prepares each showing: it decides on the diamond button, starts the countdown,
 * writes the text and installs the callbacks that bring back the video's outcome; OnDisable
 * removes them. ContinueRewarded and ContinueDiamond resume the game and hide the panel, while
 * Cancel opens the game-over screen. SetUp has to run before the price is used.
 */
#include "game/ui/ingame/ContinueUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/content/LocalizationManager.h"
#include "game/data/Configuration.h"
#include "game/data/CoreData.h"
#include "game/gameplay/ApproximatelyEqual.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/RunHooks.h"
#include "game/gameplay/UIController.h"
#include "game/services/AdRewardReceivers.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticHelper.h"
#include "game/ui/ingame/TopBar.h"
#include "game/ui/shell/MessagePopup.h"

namespace {

std::string Replace(std::string text, const std::string& what, const std::string& with) {
    const size_t at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

}  // namespace

int ContinueUI::PriceForGroup(int group) {
    switch (group) {
        case 2:
            return 30;
        case 3:
            return 50;
        default:
            return 20;
    }
}

void ContinueUI::SetUp() {
    // Both Start and OnEnable call this; a second pass would add each click listener twice.
    if (setUp_) return;
    setUp_ = true;
    continuePrice = PriceForGroup(Configuration::GetABTestID(3, std::string("Reward")));
    if (priceText) priceText->text = std::to_string(continuePrice);
    ContinueUI* self = this;
    if (cancelButton) cancelButton->onClick.AddListener([self] { self->Cancel(); });
    if (continueButton) continueButton->onClick.AddListener([self] { self->ContinueVideo(); });
    if (continueButtonDiamond)
        continueButtonDiamond->onClick.AddListener([self] { self->ContinueDiamond(); });
}

void ContinueUI::Start() { SetUp(); }

void ContinueUI::OnEnable() {
    SetUp();  // the first showing comes before Start
    if (Configuration::instance)
        Configuration::instance->SetCurrentLocation(LOCATION_NAME::CONTINUE_GAME, false);
    else
        AnalyticHelper::Screen(LOCATION_NAME::CONTINUE_GAME);

    const int balance = CoreData::instance ? CoreData::instance->GetDiamonds() : 0;
    // At a price of 20, a balance of 20 shows the button and 19 hides it.
    if (continueButtonDiamond) continueButtonDiamond->gameObject()->SetActive(balance >= continuePrice);

    // A countdown still running is stopped first, so that at most one can reach Cancel.
    StopCountDown();
    ie = StartRoutine(CountDown());

    if (continueText) {
        const std::string song =
            CoreData::instance ? CoreData::instance->GetCurrentSong().path : std::string();
        const int best = CoreData::GetBestScore(song);
        const int score = GameController::controller ? GameController::controller->score : 0;
        // With a best of 150 and a score of 120 the text asks for 30 more; a score equal to the
        // best gets the general text.
        if (score < best)
            continueText->text =
                Replace(LocalizationManager::Get("NEED_MORE_SCORE"), "{0}",
                        "<size=42><color='#00E031'> " + std::to_string(best - score) + " </color></size>");
        else
            continueText->text = LocalizationManager::Get("CONTINUE_TEXT");
    }

    ContinueUI* self = this;
    // These hold a plain pointer to this panel, which is why OnDisable has to clear them.
    AdRewardReceivers::continueRewarded = [self] { self->ContinueRewarded(); };
    AdRewardReceivers::continueCancel = [self] { self->Cancel(); };
    MessagePopup::cancelContinue = [self] { self->Cancel(); };
}

void ContinueUI::OnDisable() {
    StopCountDown();
    AdRewardReceivers::continueRewarded = nullptr;
    AdRewardReceivers::continueCancel = nullptr;
    MessagePopup::cancelContinue = nullptr;
    if (AdsManager::instance) AdsManager::instance->Withdraw(VIDEOREWARD::CONTINUE);
}

void ContinueUI::StopCountDown() {
    if (ie) StopRoutine(ie);
    ie = 0;
}

// Shows a number, waits a second and lowers it by 1: from 2 it would show 2, 1, 0 and cancel after
// about two seconds. The start value has to come down to 0 in steps of 1, as the loop has no other
// exit.
engine::Routine ContinueUI::CountDown() {
    float number = kCountFrom;
    while (true) {
        if (ApproximatelyEqual(number, 0)) {
            if (countDownText) countDownText->text = "0";
            co_await engine::NextFrame();
            // Cleared before Cancel, whose StopCountDown would otherwise stop the routine that is
            // still running this code.
            ie = 0;
            Cancel();
            co_return;
        }
        if (countDownText) countDownText->text = std::to_string(static_cast<int>(number + 0.5f));
        number -= 1;
        co_await engine::Seconds(1.0f);
    }
}

void ContinueUI::ContinueVideo() {
    if (AdsManager::instance) AdsManager::instance->ShowRewardAds(VIDEOREWARD::CONTINUE, nullptr, true);
    AnalyticHelper::FireEvent(FIRE_EVENT::Continue, AnalyticHelper::Params{{"Type", std::string("Video")}});
    StopCountDown();  // the offer waits for the video's outcome
}

void ContinueUI::ContinueDiamond() {
    if (GameController::controller) GameController::controller->GameContinue(SONG_PLAY_COST::Diamonds);
    // The price is taken along one path only: through TopBar when there is one, else straight from
    // CoreData.
    if (TopBar::instance)
        TopBar::instance->UpdateDiamond(-continuePrice, Income_Type::NONE);
    else if (CoreData::instance)
        CoreData::instance->IncreaseDiamonds(-continuePrice);
    AnalyticHelper::FireEvent(FIRE_EVENT::Continue, AnalyticHelper::Params{{"Type", std::string("Diamond")}});
    Hide();
}

void ContinueUI::ContinueRewarded() {
    if (GameController::controller) GameController::controller->GameContinue(SONG_PLAY_COST::RewardVideo);
    Hide();
}

void ContinueUI::Hide() {
    StopCountDown();
    gameObject()->SetActive(false);
}

void ContinueUI::Cancel() {
    StopCountDown();
    if (UIController::ui && UIController::ui->gameover) UIController::ui->gameover->SetActive(true);
    gameObject()->SetActive(false);
    if (Configuration::isAdAvailable()) {
        Configuration::SetTutorialAdOn();
        // When the hook is set and returns true, no interstitial is requested here, so the two
        // requests don't add up.
        const bool resultsAsk = RunHooks::resultsAskInterstitial && RunHooks::resultsAskInterstitial();
        if (!resultsAsk && AdsManager::instance) AdsManager::instance->RequestInterstitialVideo();
    }
}
