#include "game/ui/ingame/TopBar.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/fx/Animation.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/content/SongCatalog.h"
#include "game/data/CONFIG_STRING.h"
#include "game/data/CoreData.h"
#include "game/data/Util.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/RunHooks.h"
#include "game/services/AnalyticHelper.h"
#include "game/ui/ingame/IBoardManager.h"

namespace {

// A playing clip is not restarted by Play alone; every landing starts the pulse afresh.
void PlayFromStart(engine::Animation* animation) {
    if (!animation) return;
    animation->Play();
    animation->Rewind();
}

void SetText(engine::Text* label, const std::string& text) {
    if (label) label->text = text;
}

// Popups are built from their template under the name "<template>(Clone)".
bool PopupOpen(const std::string& name) { return engine::GameObject::Find(name + "(Clone)") != nullptr; }

void ButtonSound() {
    if (SoundManager::instance) SoundManager::instance->PlayGameButton();
}

}  // namespace

/* ---- lifecycle ---- */

void TopBar::Awake() {
    instance = this;
    // The run reaches the bar only through these slots; they always go to the latest bar.
    RunHooks::topBarGamePrepare = [] {
        if (instance) instance->GamePrepare();
    };
    RunHooks::topBarUpdateScore = [](int score) {
        if (instance) instance->UpdateScore(score);
    };
    RunHooks::topBarSetScoreText = [](bool isMiss) {
        if (instance) instance->SetScoreText(isMiss);
    };
    RunHooks::topBarClearStreakLabels = [] {
        if (instance) instance->ClearStreakLabels();
    };
    RunHooks::topBarMarkGood = [] {
        if (instance) instance->MarkGood();
    };
}

void TopBar::Start() {
    // Changes stored before the first frame are still to be counted onto the label: it starts
    // below them, so the count ends on the stored balance.
    if (CoreData::instance) {
        long long pending = static_cast<long long>(updateSign) * updateAmount;
        for (int change : flashesWaiting_) pending += change;
        SetText(diamiondText, std::to_string(CoreData::instance->GetDiamonds() - pending));
    }
    limitGood = 10;
}

void TopBar::OnDisable() {
    // A flash still waiting when the bar goes away stops with it; its change is stored already,
    // so only the counter is set going for when the bar shows again.
    std::vector<int> waiting;
    waiting.swap(flashesWaiting_);
    for (int change : waiting) CountTowards(change);
    if (!waiting.empty() && diamondPlusText) diamondPlusText->gameObject()->SetActive(false);
}

void TopBar::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    RunHooks::topBarGamePrepare = nullptr;
    RunHooks::topBarUpdateScore = nullptr;
    RunHooks::topBarSetScoreText = nullptr;
    RunHooks::topBarClearStreakLabels = nullptr;
    RunHooks::topBarMarkGood = nullptr;
}

/* ---- diamonds ---- */

void TopBar::UpdateDiamond(int change, Income_Type type) {
    if (type != Income_Type::NONE) AnalyticHelper::Currency_Income(type, change);
    if (SoundManager::instance) {
        if (change >= 5)
            SoundManager::instance->PlayCoins();
        else if (change < 0)
            SoundManager::instance->PlayBuy();
    }
    // The balance is stored at once, whatever the bar shows: a purchase or a reward booked as paid
    // must survive the app being closed during the flash. Only the shown number waits and counts.
    if (CoreData::instance)
        CoreData::instance->IncreaseDiamonds(change);
    else
        engine::Log::Warning("Pondrel TopBar.UpdateDiamond ex: no progress store for a change of " +
                             std::to_string(change));
    if (gameObject()->activeInHierarchy()) {
        flashesWaiting_.push_back(change);
        StartRoutine(Flash(change));
        return;
    }
    CountTowards(change);
}

engine::Routine TopBar::Flash(int change) {
    if (diamondPlusText) {
        diamondPlusText->text =
            change > 0 ? "+" + std::to_string(change) : "-" + std::to_string(std::abs(change));
        diamondPlusText->color = change > 0 ? flashGainColor : flashSpendColor;
    }
    PlayFromStart(diamondPlusAnim);
    if (diamondPlusText && !diamondPlusText->gameObject()->activeSelf())
        diamondPlusText->gameObject()->SetActive(true);
    co_await engine::Seconds(0.4);
    if (diamondPlusText) diamondPlusText->gameObject()->SetActive(false);
    // The oldest waiting flash is this one: flashes all wait the same 0.4 s.
    if (!flashesWaiting_.empty()) flashesWaiting_.erase(flashesWaiting_.begin());
    CountTowards(change);
}

void TopBar::CountTowards(int change) {
    updateSign = change < 0 ? -1 : 1;
    updateAmount += updateSign * change;
    // Four frames' worth of the pending amount per frame: about a quarter second whatever the amount.
    const double product = static_cast<double>(engine::Time::deltaTime()) * updateAmount;
    long long perFrame = std::isfinite(product) ? 4LL * static_cast<long long>(std::trunc(product)) : 0;
    if (perFrame > INT_MAX) perFrame = INT_MAX;
    updateAmountFrame = perFrame == 0 ? 1 : static_cast<int>(perFrame);
}

void TopBar::Update() {
    RetireBursts(perfectBursts_);
    RetireBursts(goodBursts_);
    if (updateAmount <= 0) return;
    int rest = updateAmount - updateAmountFrame;
    if (rest <= 0) {
        updateAmountFrame = updateAmount;
        rest = 0;
    }
    updateAmount = rest;
    SetText(diamiondText, std::to_string(LabelNumber(diamiondText) + updateAmountFrame * updateSign));
}

int TopBar::LabelNumber(const engine::Text* label) {
    if (!label) return 0;
    int value = 0;
    const std::string& s = label->text;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    (void)end;
    return error == std::errc() ? value : 0;
}

/* ---- run ---- */

void TopBar::GamePrepare() {
    PrepareBursts(particlePerfectCopy, perfectBursts_);
    PrepareBursts(particleGoodCopy, goodBursts_);
    ToggleScore(true);
    const std::string score =
        std::to_string(GameController::controller ? GameController::controller->score : 0);
    SetText(scoreTextWhite, score);
    SetText(scoreTextBlack, score);
    ClearStreakLabels();
    typeScoreket = SCOREKET::PERFECT;
    indexKet = 0;
}

void TopBar::UpdateScore(int score) {
    SetText(scoreTextWhite, std::to_string(score));
    if (scoreTextWhite) SetText(scoreTextBlack, scoreTextWhite->text);
    SetScoreText(false);
}

void TopBar::SetScoreText(bool isMiss) {
    indexKet += 1;
    if (changeEfectSide) changeEfectSide(indexKet);
    if (scoreKetText) PlayFromStart(scoreKetText->GetComponent<engine::Animation>());

    // The burst follows the kind the streak had before this landing.
    const engine::Prefabs::Builder* burst = nullptr;
    BurstPool* pool = nullptr;
    if (typeScoreket == SCOREKET::PERFECT) {
        burst = &particlePerfectCopy;
        pool = &perfectBursts_;
        if (LineOn) LineOn->SetActive(true);
    } else if (typeScoreket == SCOREKET::GOOD) {
        burst = &particleGoodCopy;
        pool = &goodBursts_;
    }

    if (isMiss) {
        SetText(scoreKetText, ToString(SCOREKET::MISS));
        if (scoreKetText) scoreKetText->color = missColor;
        SetText(scoreKetTextNumber, "");
        PlayFromStart(scoreKetAnim);
        typeScoreket = SCOREKET::GOOD;
        indexKet = 0;
    } else {
        SetText(scoreKetText, ToString(typeScoreket));
        if (scoreKetText) scoreKetText->color = typeScoreket == SCOREKET::PERFECT ? perfectColor : goodColor;
        SetText(scoreKetTextNumber, std::to_string(indexKet) + "x");
        PlayFromStart(scoreKetAnim);
        if (typeScoreket == SCOREKET::GOOD && indexKet > limitGood) typeScoreket = SCOREKET::PERFECT;
    }

    if (burst) Burst(*burst, *pool);

    engine::ParticleSystem* fireBall =
        GameController::controller ? GameController::controller->particleFireBall : nullptr;
    if (fireBall) {
        if (typeScoreket == SCOREKET::PERFECT && indexKet % 10 == 0) {
            fireBall->gameObject()->SetActive(true);
            fireBall->Play();
        } else if (typeScoreket != SCOREKET::PERFECT) {
            fireBall->gameObject()->SetActive(false);
        }
    }
}

// A copy whose show ended is shown again from its start; only when every copy is still showing is
// a new one built.
void TopBar::Burst(const engine::Prefabs::Builder& copy, BurstPool& pool) {
    if (!copy || !particlePerfect) return;
    engine::Transform& anchor = particlePerfect->transform();
    engine::GameObject* burst = nullptr;
    for (const auto& kept : pool)
        if (kept && !kept->activeSelf() && kept->transform().parent() == anchor.parent()) {
            burst = kept;
            break;
        }
    if (!burst) {
        burst = copy(anchor.parent());
        if (!burst) return;
        pool.push_back(burst);
    }
    burst->transform().SetPosition(anchor.position());
    burst->transform().SetRotation(anchor.rotation());
    burst->transform().SetSiblingIndex(anchor.GetSiblingIndex() + 1);  // drawn where the template sits
    burst->SetActive(true);  // its animation starts again on enabling
    if (auto* ps = burst->GetComponent<engine::ParticleSystem>()) ps->Play();
}

void TopBar::PrepareBursts(const engine::Prefabs::Builder& copy, BurstPool& pool) {
    if (!copy || !particlePerfect) return;
    std::erase_if(pool, [](const engine::Ref<engine::GameObject>& kept) { return !kept; });
    while (pool.size() < kBurstsReady) {
        engine::GameObject* burst = copy(particlePerfect->transform().parent());
        if (!burst) return;
        burst->SetActive(false);
        pool.push_back(burst);
    }
}

void TopBar::RetireBursts(BurstPool& pool) {
    for (const auto& kept : pool) {
        engine::GameObject* burst = kept;
        if (!burst || !burst->activeSelf()) continue;
        const auto* show = burst->GetComponent<engine::Animation>();
        if (!show || !show->isPlaying()) burst->SetActive(false);
    }
}

void TopBar::ClearStreakLabels() {
    SetText(scoreKetText, "");
    SetText(scoreKetTextNumber, "");
}

void TopBar::MarkGood() {
    typeScoreket = SCOREKET::GOOD;
    limitGood = indexKet + 7;
}

void TopBar::ToggleScore(bool enable) {
    if (scoreTextBlack)
        if (engine::Transform* group = scoreTextBlack->transform().parent())
            group->gameObject()->SetActive(enable);
    ToggleDiamond(false);
}

void TopBar::ToggleDiamond(bool enable) {
    if (diamondContainer) diamondContainer->SetActive(enable);
}

/* ---- buttons ---- */

void TopBar::ShowLeaderBoard() {
    ButtonSound();
    int sum = 0;
    if (SongCatalog* catalog = SongCatalog::current())
        for (const Item& song : catalog->songList()) sum += CoreData::GetBestScore(song.path);
    CoreData::SetBestScore(sum, CONFIG_STRING::DBKey_Total);
    if (PopupOpen("LeaderBoard")) return;
    if (engine::GameObject* popup = Util::ShowPopUp("LeaderBoard"))
        if (auto* board = popup->GetComponent<IBoardManager>())
            board->SetupBoard(CONFIG_STRING::DBKey_Total, sum);
}

void TopBar::ShowShop() {
    if (PopupOpen("Shop")) return;
    ButtonSound();
    Util::ShowPopUp("Shop");
    AnalyticHelper::ButtonClick(FIRE_EVENT::Button_Shop);
}

void TopBar::ShowFreeVideo() {
    ButtonSound();
    AnalyticHelper::ButtonClick(FIRE_EVENT::Button_FreeVideo);
    // What the free-video popup's own ShowPopUp does: open it unless one is open, with its click.
    if (PopupOpen("FreeVideo")) return;
    ButtonSound();
    Util::ShowPopUp("FreeVideo");
}

void TopBar::HapusFreeVideo() {
    if (engine::GameObject* popup = engine::GameObject::Find("FreeVideo(Clone)")) engine::Destroy(popup);
}
