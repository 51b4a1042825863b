/*
 * Turns an achievement type into a glyph and a badge colour. One switch holds both, so Glyph and
 * Tint each read their half of the same Look and cannot disagree about a type. Types that share a
 * case group look alike, so an icon tells the kind of achievement but not the size of its goal.
 */
#include "game/ui/rewards/AchievementIcons.h"

#include "game/ui/ingame/InGameLook.h"
#include "game/ui/rewards/RewardLook.h"

using engine::Color;
using T = AchievementType;

namespace {

// Look only borrows the glyph: returning it by value copies the pointer, not the text behind it.
struct Look {
    const char* glyph;
    Color tint;
};

Look LookOf(T type) {
    switch (type) {
        case T::LOGIN_1ST:
        case T::FB_SHARE:
            return {RewardLook::kFacebook, Color(0.231f, 0.349f, 0.596f, 1)};
        case T::TWITTER_SHARE:
            return {RewardLook::kTwitter, Color(0.114f, 0.631f, 0.949f, 1)};
        case T::SCORE_100:
        case T::SCORE_250:
        case T::SCORE_500:
        case T::SCORE_1000:
            return {InGameLook::kTrophy, Color(0.949f, 0.631f, 0.122f, 1)};
        case T::STARS_1:
        case T::STARS_10:
        case T::STARS_ALL:
            return {InGameLook::kStar, Color(0.902f, 0.749f, 0.114f, 1)};
        case T::UNLOCK_SONG_5:
        case T::UNLOCK_SONG_10:
        case T::UNLOCK_SONG_ALL:
            return {InGameLook::kMusic, Color(1.0f, 0.310f, 0.545f, 1)};
        case T::PERFECT_10:
            return {RewardLook::kBullseye, Color(0.180f, 0.761f, 0.435f, 1)};
        case T::UNLOCK_BALL_5:
        case T::UNLOCK_BALL_10:
        case T::UNLOCK_BALL_ALL:
            return {RewardLook::kCircle, Color(0.353f, 0.627f, 1.0f, 1)};
        case T::UNLOCK_THEME_2:
        case T::UNLOCK_THEME_ALL:
            return {RewardLook::kPicture, Color(0.239f, 0.780f, 0.760f, 1)};
        case T::RETRY_50:
        case T::RETRY_100:
            return {RewardLook::kRefresh, Color(0.929f, 0.447f, 0.200f, 1)};
        case T::REVIVE_20:
        case T::REVIVE_50:
            return {RewardLook::kHeartbeat, Color(0.902f, 0.263f, 0.314f, 1)};
        case T::HIGHEST_SCORE:
            return {RewardLook::kCertificate, Color(0.596f, 0.404f, 0.949f, 1)};
    }
    // A type without a case above, such as a newly added one, gets a greyish trophy. Because the
    // switch has no default label, a compiler that warns about unhandled enum values can still
    // name it.
    return {InGameLook::kTrophy, Color(0.5f, 0.5f, 0.6f, 1)};
}

}  // namespace

const char* AchievementIcons::Glyph(T type) { return LookOf(type).glyph; }
Color AchievementIcons::Tint(T type) { return LookOf(type).tint; }
