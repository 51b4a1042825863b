#pragma once
// The look shared by the rewards' screens, on top of the popups' palette: the icon code points
// (Font Awesome 4, the "icons" font) and the colours of tiles, rows and their states.
#include "engine/core/Color.h"

struct RewardLook {
    /* ICONS */
    static constexpr const char* kGift = "\xEF\x81\xAB";         // U+F06B gift
    static constexpr const char* kCheckCircle = "\xEF\x81\x98";  // U+F058 check in a circle
    static constexpr const char* kCheck = "\xEF\x80\x8C";        // U+F00C check
    static constexpr const char* kLock = "\xEF\x80\xA3";         // U+F023 lock
    static constexpr const char* kClock = "\xEF\x80\x97";        // U+F017 clock
    static constexpr const char* kTwitter = "\xEF\x82\x99";      // U+F099 bird
    static constexpr const char* kFacebook = "\xEF\x82\x9A";     // U+F09A f
    static constexpr const char* kUser = "\xEF\x80\x87";         // U+F007 user
    static constexpr const char* kRefresh = "\xEF\x80\xA1";      // U+F021 arrows in a circle
    static constexpr const char* kHeartbeat = "\xEF\x88\x9E";    // U+F21E heartbeat
    static constexpr const char* kBolt = "\xEF\x83\xA7";         // U+F0E7 lightning
    static constexpr const char* kPicture = "\xEF\x80\xBE";      // U+F03E picture
    static constexpr const char* kCircle = "\xEF\x84\x91";       // U+F111 filled circle
    static constexpr const char* kCertificate = "\xEF\x82\xA3";  // U+F0A3 badge
    static constexpr const char* kBullseye = "\xEF\x85\x80";     // U+F140 bullseye
    static constexpr const char* kRocket = "\xEF\x84\xB5";       // U+F135 rocket
    static constexpr const char* kQuestion = "\xEF\x84\xA8";     // U+F128 question mark

    /* COLOURS */
    static constexpr engine::Color kTile{0.176f, 0.165f, 0.329f, 1};        // a day or row card
    static constexpr engine::Color kTileClaimed{0.114f, 0.251f, 0.227f, 1};  // a claimed day
    static constexpr engine::Color kGlow{1.0f, 0.82f, 0.40f, 0.42f};         // the claimable day
    static constexpr engine::Color kTrack{1, 1, 1, 0.10f};                   // a progress bar's track
    static constexpr engine::Color kReached{0.239f, 0.863f, 0.592f, 1};      // reached, claim now
    static constexpr engine::Color kInactive{0.45f, 0.44f, 0.58f, 1};        // a gift still waiting
};
