#pragma once
// Builds the home screen for a phone held upright (720 x 1280 canvas): the two full-screen
// background images, the five tab panels between the top bar and the bottom bar, the home tab
// (the current song's card with its theme disc and Play button, the row of tips, daily gift,
// leaderboard and event buttons, the song list) and the bottom bar of five tab buttons, each with
// its accent-coloured highlight. The other tabs' content is built by HomeManager's Build*Tab.
// Adds the menu highlight (MenuBawah) to the canvas with its home image; the top bar brings the
// shop's and the free videos' images.
// Also registers the seasonal event's popup.
#include <string>

#include "engine/core/Color.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine
class HomeManager;

class HomeLayout {
  public:
    static constexpr float kTopBarHeight = 120;     // the panels start below the top bar
    static constexpr float kBottomBarHeight = 128;  // ... and end above the bottom bar

    /* ACCENT OF EACH TAB (its bottom button's highlight and its background's tint) */
    static constexpr engine::Color kTabAccents[5] = {
        {1.0f, 0.310f, 0.545f, 1},    // home: pink
        {0.353f, 0.627f, 1.0f, 1},    // themes: sky
        {0.239f, 0.863f, 0.592f, 1},  // balls: mint
        {1.0f, 0.820f, 0.400f, 1},    // achievements: gold
        {0.647f, 0.478f, 1.0f, 1},    // settings: violet
    };

    static void Build(engine::Transform* canvas, HomeManager* home);  // every field of home set
    static void RegisterPopups();  // "EasterEvent": the seasonal event's notice
    // A tab whose screen is not there yet: a card over the panel with the tab's title and a close
    // button back to the home tab.
    static void EmptyTab(engine::RectTransform& panel, const std::string& titleKey, const std::string& title);
};
