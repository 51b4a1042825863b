#pragma once
// Opens the popups that announce a reached achievement ("AchievementPopUp") or the new challenge
// ("Challenge"). A screen playing a moment the popups would cover holds them back: while held,
// announcements wait in the order they came and open in that order on release, so they stack as
// they would have. Holding changes only when they show; the entries' statuses are stored as they
// are reached.
#include <vector>

#include "game/data/AchievementType.h"

class AchievementAnnouncer {
  public:
    static void Announce(AchievementType type);  // the entry of that type was reached
    static void AnnounceChallenge();             // the new challenge was unlocked

    static void Hold();     // announcements wait from now on
    static void Release();  // the waiting ones open, in order; later ones open at once
    static void Drop();     // the waiting ones are forgotten (their screen is going away)
    static bool held() { return held_; }
    static int waiting() { return static_cast<int>(waiting_.size()); }

  private:
    struct Announcement {
        bool challenge = false;
        AchievementType type = AchievementType::SCORE_100;
    };
    static void Open(const Announcement& announcement);

    static inline bool held_ = false;
    static inline std::vector<Announcement> waiting_;
};
