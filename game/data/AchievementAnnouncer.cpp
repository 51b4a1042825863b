/*
 * Turns each announcement into a small record, then opens its popup at once or queues the record
 * while the hold flag is set. Release empties the queue in order and Drop discards it; both lift
 * the hold. The state is static, so one hold affects every caller.
 */
#include "game/data/AchievementAnnouncer.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "game/data/AchievementObj.h"
#include "game/data/IAchievementPopup.h"
#include "game/data/Util.h"

void AchievementAnnouncer::Announce(AchievementType type) {
    const Announcement announcement{false, type};
    if (held_)
        waiting_.push_back(announcement);
    else
        Open(announcement);
}

void AchievementAnnouncer::AnnounceChallenge() {
    // The type is only a filler: Open returns on the challenge flag before reading it.
    const Announcement announcement{true, AchievementType::SCORE_100};
    if (held_)
        waiting_.push_back(announcement);
    else
        Open(announcement);
}

void AchievementAnnouncer::Hold() { held_ = true; }

void AchievementAnnouncer::Release() {
    held_ = false;
    // Taken first: a popup that opens may announce again.
    std::vector<Announcement> due = std::exchange(waiting_, {});
    // The hold is already lifted, so an announcement made during this loop opens at once, ahead of
    // the records still left in due.
    for (const Announcement& announcement : due) Open(announcement);
}

void AchievementAnnouncer::Drop() {
    held_ = false;
    waiting_.clear();
}

void AchievementAnnouncer::Open(const Announcement& announcement) {
    if (announcement.challenge) {
        Util::ShowPopUp("Challenge");
        return;
    }
    // Looked up again: the list may have been replaced (a restored backup) while it waited.
    AchievementObj* entry = AchievementObj::GetByType(announcement.type);
    if (!entry) return;
    if (engine::GameObject* popup = Util::ShowPopUp("AchievementPopUp"))
        if (auto* announce = popup->GetComponent<IAchievementPopup>()) announce->SetObj(*entry);
}
