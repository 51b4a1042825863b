/*
 * Decides which of the five gifts can be claimed, shows that on the tiles and pays the claim.
 * GetActiveDay derives the day from the stored number and date; Prepare copies the answer into
 * activedDay and dresses the tiles; Claim checks it again, stores the claim and then pays diamonds
 * or calls GiveBall. Days are zero-based throughout, and an activedDay of -1 means nothing can be
 * claimed, which is also what makes Update show the countdown.
 */
#include "game/ui/rewards/DailyGift.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/fx/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Configuration.h"
#include "game/data/CoreData.h"
#include "game/ui/rewards/BallPicture.h"
#include "game/ui/rewards/GiftClock.h"
#include "game/ui/rewards/RewardPayout.h"

using engine::DateTime;
using engine::GameObject;

/* ---- the rule ---- */

int DailyGift::GetActiveDay() {
    DateTime now = DateTime::Now();
    // GetDailyGiftDate answers a readable text: the stored one, or yesterday.
    DateTime last = DateTime::TryParse(Configuration::GetDailyGiftDate()).value_or(now.AddDays(-1));
    if (last > now) return -1;  // the clock went back: nothing until it passes the last claim again
    // Counts from the midnight that began the day of the last claim, so calendar days matter and
    // not 24-hour spans: a claim at 23:50 followed by a look at 00:10 gives n = 1.
    int n = (now - last.Date()).Days();
    if (n <= 0) return -1;  // claimed today
    if (n == 1) {
        // The stored number is the last claimed day, so the next one is due. The lower bound turns
        // the reset value -2 into day 0 instead of -1.
        int k = std::max(Configuration::GetDailyGiftNumber() + 1, 0);
        if (k < kDays) return k;
    }
    // A day was missed, or day five was claimed yesterday: the cycle starts again.
    Configuration::SetDailyGift(-2, now.AddDays(-1).ToString());
    // The reset just stored is dated yesterday, so another call today finds n = 1 and k = max(-2 +
    // 1, 0) = 0. Day one stays claimable however often the rule is read before the claim.
    return 0;
}

/* ---- operations ---- */

void DailyGift::Prepare() {
    // Must come before the stored number is read below, since it may reset that number.
    activedDay = GetActiveDay();
    int claimed = Configuration::GetDailyGiftNumber();
    if (activedDay != -1) ActivatedDay(activedDay);
    if (claimBtn) claimBtn->SetActive(activedDay != -1);
    if (activedDay == 0) return;
    // With a stored number of 1, tiles 0 and 1 are marked. A negative number marks none.
    for (int day = 0; day <= std::min(claimed, kDays - 1); ++day) ReceivedDay(day);
}

void DailyGift::Claim() {
    if (diamonEffect) diamonEffect->SetActive(false);
    if (activedDay < 0) return;
    if (GetActiveDay() != activedDay) {
        // Claimed in another popup meanwhile, or the date changed while this one was open.
        Prepare();
        return;
    }
    // The day is kept in a local and the field cleared at once, so a further call ends at the
    // check above.
    const int day = activedDay;
    activedDay = -1;
    Configuration::SetDailyGift(day, DateTime::Now().ToString());  // booked before it pays
    ReceivedDay(day, true);
    if (day == kDays - 1) {
        GiveBall();
        PlayButtonSound();
        if (claimBtn) {
            claimBtn->SetActive(false);
            engine::Transform* row = claimBtn->transform().parent();
            if (engine::Transform* close = row ? row->Find("Close") : nullptr) close->gameObject()->SetActive(true);
        }
        // Day five leaves the popup open so that the won ball can be seen; the "Close" button
        // takes the place of the claim button.
        return;
    }
    RewardPayout::Pay(TileDiamonds(day), Income_Type::DAILY_GIFT, days[day] ? &days[day]->transform() : nullptr);
    Close();
}

void DailyGift::GiveBall() {
    std::vector<int> locked;
    int balls = CoreData::instance ? static_cast<int>(CoreData::instance->ballGradient.size()) : 0;
    // Starts at 1, so ball 0 is never given as a prize.
    for (int ball = 1; ball < balls; ++ball)
        if (!CoreData::IsOpenBall(ball)) locked.push_back(ball);
    engine::Image* tile = days[kDays - 1];
    if (locked.empty()) {
        RewardPayout::Pay(kAllBallsDiamonds, Income_Type::DAILY_GIFT, tile ? &tile->transform() : nullptr);
        return;
    }
    wonBall_ = locked[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(locked.size())))];
    // The ball is unlocked before anything is drawn, so a layout without the tile or the preview
    // costs the player just the picture.
    CoreData::SetOpenBall(wonBall_, true);
    if (!tile) return;
    if (ballPreview) {
        GameObject* preview = ballPreview(&tile->transform());
        if (engine::Transform* picture = preview->transform().Find("Picture"))
            if (auto* image = picture->gameObject()->GetComponent<engine::Image>()) image->sprite = BallPicture::Of(wonBall_);
        if (engine::Transform* glow = preview->transform().GetChild(0)) {
            glow->gameObject()->SetActive(true);
            engine::Tween::Scale(*glow, 1.25f, 0.6f).SetLoops(-1, true).SetUnscaled().SetTarget(glow->gameObject());
        }
    }
    if (engine::Transform* mystery = tile->transform().Find("Image")) mystery->gameObject()->SetActive(false);
    if (diamonEffect) diamonEffect->SetActive(true);
}

// The label on the tile is the source of the amount, so changing that text changes what is paid.
// Parsing starts at the first character after the rich-text tags are stripped: "20" and "20 gems"
// give 20, while "x20" gives 0 and a warning, as does an amount above 100,000.
int DailyGift::TileDiamonds(int day) const {
    engine::Transform* label = days[day] ? days[day]->transform().Find("diamond") : nullptr;
    auto* text = label ? label->gameObject()->GetComponent<engine::Text>() : nullptr;
    if (!text) return 0;
    std::string digits = engine::Text::StripRichText(text->text);
    int amount = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), amount);
    if (error != std::errc() || amount < 0 || amount > 100'000) {
        engine::Log::Warning("Pondrel DailyGift.Claim ex: the tile of day " + std::to_string(day + 1) +
                             " shows no amount: " + digits);
        return 0;
    }
    return amount;
}

void DailyGift::ActivatedDay(int day) {
    if (!diamonEffect || day < 0 || day >= kDays || !days[day]) return;
    // One highlight object serves all the tiles by being reparented.
    diamonEffect->transform().SetParent(&days[day]->transform(), false);
    diamonEffect->transform().SetAsFirstSibling();  // behind the tile's texts
    diamonEffect->SetActive(true);
}

void DailyGift::ReceivedDay(int day, bool /*isClaim*/) {
    if (day < 0 || day >= kDays || !days[day]) return;
    if (receivedSprite) days[day]->sprite = receivedSprite;
    days[day]->color = receivedColor;
    if (engine::Transform* check = days[day]->transform().Find("Check")) check->gameObject()->SetActive(true);
}

/* ---- lifecycle ---- */

void DailyGift::Awake() {
    instance = this;
    backStep = BackStep::DailyGift;
    if (Configuration::instance) Configuration::instance->SetCurrentLocation(LOCATION_NAME::DAILY_GIFT, true);
}

void DailyGift::Start() { Prepare(); }

void DailyGift::Update() {
    if (!countDownText) return;
    // The group is switched only when its state differs, not on every frame.
    if (engine::Transform* group = countDownText->transform().parent())
        if (group->gameObject()->activeSelf() != (activedDay == -1)) group->gameObject()->SetActive(activedDay == -1);
    if (activedDay == -1) countDownText->text = GiftClock::UntilMidnight(DateTime::Now());
}

void DailyGift::OnDestroy() {
    if (instance == this) instance = nullptr;
}
