/*
 * Fills one achievement row from its entry and pays the entry's reward when it is due. SetValues
 * stores the entry and draws the row; Update then keeps the badge of the login and share rows
 * current. Claim chooses its action from the entry's type and from whether the badge is visible,
 * so the badge's active flag is working state and not just looks. A share runs in two halves:
 * OpenSharePage sets waitReturn, and the resume in OnApplicationPause leads to CompletedShare,
 * which pays.
 */
#include "game/ui/rewards/AchievementItem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/net/UrlEscape.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/data/AchievementObj.h"
#include "game/data/Util.h"
#include "game/services/AnalyticHelper.h"
#include "game/social/CoreUser.h"
#include "game/ui/rewards/AchievementIcons.h"
#include "game/ui/rewards/Achievements.h"
#include "game/ui/rewards/GiftClock.h"
#include "game/ui/rewards/RewardPayout.h"
#include "game/ui/shell/PopupLayout.h"

using T = AchievementType;

namespace {

// Both names are GiftClock keys. The stamp, the countdown and the availability checks must use the
// same key, or a paid share would not start its own wait.
const char* kFacebookKey = "FB_SHARE";
const char* kTwitterKey = "TWITTER_SHARE";

// Calls SetActive only on a change, so Update can use it every frame without touching an object
// that is already right. A null part is skipped.
void SetShown(engine::Component* part, bool shown) {
    if (part && part->gameObject()->activeSelf() != shown) part->gameObject()->SetActive(shown);
}

bool IsShareQuest(T type) { return type == T::FB_SHARE || type == T::TWITTER_SHARE; }

// Expects a share quest: any other type would get the Twitter key, so callers test IsShareQuest
// first.
const char* ShareKey(T type) { return type == T::FB_SHARE ? kFacebookKey : kTwitterKey; }

}  // namespace

/* ---- row content ---- */

void AchievementItem::SetValues(AchievementObj* entry) {
    // Stored even when null. The row then keeps its old content, but Update, Claim and the resume
    // find no entry and stop early.
    obj = entry;
    if (!obj) return;
    const std::string name = ToString(obj->type);
    if (titleText) titleText->text = PopupLayout::Localized(name, name);
    bool challenge = obj->isNewChallenge();
    if (subText) {
        // A share quest needs this line for its countdown, whose text Update writes; other rows
        // show it only for a new challenge.
        SetShown(subText, challenge || IsShareQuest(obj->type));
        if (challenge) subText->text = PopupLayout::Localized("NEW_CHALLENGE", "New challenge!");
    }
    if (diamondText) {
        diamondText->text = std::to_string(obj->diamonds);
        // A new challenge pays no diamonds (see TakeReward), so gem and amount are hidden together
        // through their parent.
        if (engine::Transform* group = diamondText->transform().parent()) group->gameObject()->SetActive(!challenge);
    }
    if (icon) {
        icon->text = AchievementIcons::Glyph(obj->type);
        if (auto* badge = icon->transform().parent()->gameObject()->GetComponent<engine::Image>())
            badge->color = AchievementIcons::Tint(obj->type);
    }
    ShowProgress();
    if (doneIcon) doneIcon->SetActive(obj->status == AchievementStatus::RECEIVED);
}

void AchievementItem::ShowProgress() {
    // The login and share rows show their badge by the frame (Update), with the quest's look.
    bool counting = (obj->status == AchievementStatus::UNLOCK || obj->status == AchievementStatus::LOCK) &&
                    obj->value > 0 && obj->type != T::LOGIN_1ST && !IsShareQuest(obj->type);
    engine::GameObject* bar = progressIcon ? progressIcon->transform().parent()->gameObject() : nullptr;
    if (bar) bar->SetActive(counting);
    SetShown(progressText, counting);
    SetShown(statusIcon, counting);
    // Past this point the goal is above 0, which the division below relies on.
    if (!counting) return;
    if (progressText) progressText->text = std::to_string(obj->current) + "/" + std::to_string(obj->value);
    // The cast makes this a float division: 3 of 10 fills 0.3, where integers would give 0. The
    // clamp keeps the fill between empty and full.
    if (progressIcon) progressIcon->fillAmount = std::clamp(static_cast<float>(obj->current) / obj->value, 0.0f, 1.0f);
    bool reached = obj->current == obj->value;
    // This sets the look only. Whether a tap pays is decided in Claim from StoredStatus.
    ShowStatus(reached ? Look::Unlock : Look::Lock);
    SetShown(progressIcon, !reached);
    if (bar) bar->SetActive(!reached);  // a reached goal shows its count beside the claim badge alone
}

// The looks belong to the tab, so without a live Achievements instance nothing changes. Only
// colour, glyph and caption are set here; callers switch the badge on or off themselves.
void AchievementItem::ShowStatus(Look which) {
    const Achievements* tab = Achievements::instance;
    if (!statusIcon || !tab) return;
    const StatusLook& look = which == Look::Lock ? tab->lockIcon : which == Look::Unlock ? tab->unlockIcon : tab->questIcon;
    statusIcon->color = look.fill;
    if (engine::Transform* glyph = statusIcon->transform().Find("Glyph")) {
        // A null glyph becomes empty text, since a string cannot be made from a null pointer.
        glyph->gameObject()->GetComponent<engine::Text>()->text = look.glyph ? look.glyph : "";
        // Alone the glyph is centred; with a caption it stands at the badge's left.
        if (auto* rt = glyph->gameObject()->GetComponent<engine::RectTransform>())
            rt->SetAnchoredPosition({look.caption.empty() ? 0.0f : -34.0f, 0});
    }
    if (engine::Transform* caption = statusIcon->transform().Find("Caption"))
        caption->gameObject()->GetComponent<engine::Text>()->text = look.caption;
}

bool AchievementItem::statusShown() const { return statusIcon && statusIcon->gameObject()->activeSelf(); }

/* ---- the button ---- */

void AchievementItem::Claim() {
    if (SoundManager::instance) SoundManager::instance->PlayGameButton();
    if (!obj) return;
    // The three quest branches need the badge to be shown. Update hides it during a share's
    // countdown, so a tap then opens no page.
    if (obj->type == T::TWITTER_SHARE && statusShown()) {
        TwitterShare();
    } else if (obj->type == T::FB_SHARE && statusShown()) {
        FacebookShare();
    } else if (obj->type == T::LOGIN_1ST && statusShown()) {
        if (CoreUser::instance) CoreUser::instance->FacebookLogin();
    } else if (obj->StoredStatus() == AchievementStatus::UNLOCK) {
        TakeReward();
    } else {
        SetValues(obj);  // taken meanwhile (its popup): the row shows it
    }
}

void AchievementItem::TakeReward() {
    // Read before the booking, so the answer cannot depend on what SetStatus changes.
    bool challenge = obj->isNewChallenge();
    obj->SetStatus(AchievementStatus::RECEIVED);  // booked before it pays
    if (!challenge) {
        if (SoundManager::instance) SoundManager::instance->PlayCoins();
        RewardPayout::Pay(obj->diamonds, Income_Type::ACHIEVEMENT, statusIcon ? &statusIcon->transform() : &transform());
    }
    // Hidden only after the payout has been given the badge's transform; the check then takes its
    // place.
    SetShown(statusIcon, false);
    if (doneIcon) doneIcon->SetActive(true);
}

/* ---- share quests ---- */

std::string AchievementItem::TwitterAddress() {
    // A hashtag ends at a space, so a name like "My Game" has to become "#MyGame".
    std::string tag = productName;
    tag.erase(std::remove(tag.begin(), tag.end(), ' '), tag.end());
    std::string text = "What an awesome trending music game! \nVery funny, exicting, and challenge!\nCheck it Out! "
                       "\xF0\x9F\x91\x89" +
                       productName + "\xF0\x9F\x91\x88 \n#" + tag +
                       " #Playing #Free #Music #Game #Awesome #Fun #Trending #Trend #Velmora";
    // The two values are escaped one by one and the "&text=" between them is not: a raw "#" in the
    // text would cut the query short, while an escaped "&" would no longer separate the
    // parameters.
    return "https://twitter.com/intent/tweet?url=" + engine::UrlEscape::Escape(Util::GetAppUrl()) +
           "&text=" + engine::UrlEscape::Escape(text);
}

std::string AchievementItem::FacebookAddress() {
    return "https://www.facebook.com/sharer/sharer.php?u=" + engine::UrlEscape::Escape(Util::GetAppUrl());
}

void AchievementItem::TwitterShare() {
    // Fired before the page opens, so the event counts attempts, including those that fail to
    // open.
    AnalyticHelper::FireEvent(FIRE_EVENT::Twitter_Share);
    OpenSharePage(TwitterAddress());
}

void AchievementItem::FacebookShare() {
    AnalyticHelper::FireEvent(FIRE_EVENT::Facebook_Share);
    OpenSharePage(FacebookAddress());
}

void AchievementItem::OpenSharePage(const std::string& address) {
    // Only a page that opened can be shared from: the return to the app pays for it.
    waitReturn = engine::UrlOpener::Open(address);
    // The assignment above also clears a wait left by an earlier share, so after a failed open the
    // next resume pays nothing.
    if (!waitReturn)
        Util::ShowMessage(PopupLayout::Localized("SHARE_FAILED", "The share page could not be opened."), 0);
}

void AchievementItem::CompletedShare() {
    // Cleared before the checks, so one opened page leads to at most one attempt to pay, even if
    // they refuse it.
    waitReturn = false;
    if (!obj || !IsShareQuest(obj->type)) return;
    const char* key = ShareKey(obj->type);
    // The quest may have been paid meanwhile (another row, a clock set back): a day must have passed.
    if (!GiftClock::HasPassed(key, kShareSeconds)) return;
    GiftClock::Stamp(key);  // booked before it pays
    // The entry's status is left alone: the stamp is what makes the quest wait, and so it can come
    // back the next day.
    RewardPayout::Pay(obj->diamonds, Income_Type::NONE, statusIcon ? &statusIcon->transform() : nullptr);
    SetShown(statusIcon, false);
}

bool AchievementItem::IsFacebookShareAvailable() { return GiftClock::HasPassed(kFacebookKey, kShareSeconds); }
bool AchievementItem::IsTwitterAvailable() { return GiftClock::HasPassed(kTwitterKey, kShareSeconds); }

/* ---- lifecycle ---- */

void AchievementItem::Update() {
    if (!obj) return;
    if (obj->type == T::LOGIN_1ST) {
        // A missing CoreUser counts as logged out, which is why Claim tests the instance again
        // before using it.
        bool loggedOut = !CoreUser::instance || !CoreUser::instance->user;
        // The look is set only on the change from hidden to shown. It must come before SetShown,
        // after which statusShown would already be true.
        if (loggedOut && !statusShown()) ShowStatus(Look::Quest);
        SetShown(statusIcon, loggedOut);
        return;
    }
    if (!IsShareQuest(obj->type)) return;
    // A share paid an hour ago leaves 86400 - 3600 = 82800 seconds, so the row counts down; at 0
    // the quest is open again.
    int remaining = GiftClock::SecondsLeft(ShareKey(obj->type), kShareSeconds);
    if (remaining <= 0) {
        if (!statusShown()) ShowStatus(Look::Quest);
        SetShown(statusIcon, true);
        if (subText) subText->text = PopupLayout::Localized("DAILY_QUEST", "Daily quest");
    } else {
        if (subText) subText->text = GiftClock::HoursMinutesSeconds(remaining);
        SetShown(statusIcon, false);
    }
}

void AchievementItem::OnApplicationPause(bool paused) {
    // Only the resume counts, and waitReturn singles out the row whose page opened. A hidden badge
    // means nothing is on offer.
    if (paused || !waitReturn || !obj || !IsShareQuest(obj->type) || !statusShown()) return;
    CompletedShare();
}
