/*
 * Answers the driver's home, songs and scroll commands from the live home screen and song list. A
 * handler checks its arguments, fetches the singleton through Home or List, acts on it if the
 * command asks for that, and then builds JSON from the state it finds afterwards. Nothing is kept
 * between commands, so an answer holds for the moment it is made.
 */
#include "app/HomeCommands.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/DriverCommands.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/audio/GroundMusic.h"
#include "game/audio/SuperpoweredSDK.h"
#include "game/data/SONGTYPE.h"
#include "game/ui/home/HomeManager.h"
#include "game/ui/home/MenuBawah.h"
#include "game/ui/home/SongList.h"

using engine::DriverCommands;
using engine::DriverError;
using nlohmann::json;

namespace {

// Turns a missing list into a DriverError, so callers can use the reference without a null check.
// The container and scrollListSong inside it may still be null and are tested where they are used.
SongList& List() {
    if (!SongList::instance) throw DriverError("there is no song list");
    return *SongList::instance;
}

json Songs() {
    SongList& list = List();
    json rows = json::array();
    // Goes by index because IsBuilt and IsOnScreen take the row's index, not the row.
    for (size_t i = 0; i < list.rows().size(); ++i) {
        const SongList::Row& row = list.rows()[i];
        rows.push_back({{"id", row.song.path},
                        {"object", row.objectName},
                        {"state", ToString(row.state)},
                        {"local", row.local},
                        {"y", row.y},
                        {"built", list.IsBuilt(i)},
                        {"onScreen", list.IsOnScreen(i)}});
    }
    const float scroll = list.container ? list.container->anchoredPosition().y : 0;
    // This `built` is a count, the list's items and localItems together; the `built` inside a row
    // is a yes or no for that row.
    return {{"category", list.currentCategoryid},
            {"scroll", scroll},
            {"dragging", list.scrollListSong && list.scrollListSong->dragging()},
            {"height", list.contentHeight()},
            {"built", list.items.size() + list.localItems.size()},
            {"songs", rows}};
}

json Scroll(const DriverCommands::Args& args) {
    const double y = DriverCommands::NumberArg(args, 0, "Y");
    // The isfinite test is needed for NaN, which would slip through both comparisons.
    if (!std::isfinite(y) || y < 0 || y > 1e7) throw DriverError("scroll needs an offset 0..10000000");
    SongList& list = List();
    if (!list.container || !list.scrollListSong) throw DriverError("the song list has no content");
    // Movement is stopped before the offset is set, so a glide still under way does not carry the
    // content away from it.
    list.scrollListSong->StopMovement();
    // The upper end is clamped rather than refused: with a maxScroll of 800, a Y of 1200 lands on
    // 800 and a Y of 300 stays 300. The answer gives the offset really reached.
    list.container->SetAnchoredPosition({0, std::min(static_cast<float>(y), list.maxScroll())});
    // Called once the new offset is in place, so the list deals with it within this command.
    list.ScrollChange();
    return {{"scroll", list.container->anchoredPosition().y}};
}

HomeManager& Home() {
    if (!HomeManager::instance) throw DriverError("there is no home screen");
    return *HomeManager::instance;
}

// The background music: its song, the position kept for it, and the music player's state.
json HomeMusic() {
    // Without a player the song and the kept position are still reported, since GroundMusic holds
    // them statically; playing is then false and position 0.
    const SuperpoweredSDK* player = SuperpoweredSDK::instance;
    return {{"song", GroundMusic::songID},
            {"kept", GroundMusic::time},
            {"playing", player && player->IsPlaying()},
            {"position", player ? player->GetPosition() : 0.0}};
}

// The menu's button that is lit: "home", "toko", "gift", or "" for none.
std::string MenuChoice(const HomeManager& home) {
    const MenuBawah* menu = home.menuBawah;
    const engine::Image* lit = menu ? menu->chosen() : nullptr;
    if (!lit) return "";
    // Whatever is lit and is neither home nor toko is reported as gift.
    return lit == menu->home ? "home" : lit == menu->toko ? "toko" : "gift";
}

// The tab shown, the bottom button whose highlight shows, the background faded in last and the
// menu's choice.
json HomeState(HomeManager& home) {
    json highlighted = json::array();
    // Both arrays hold indexes and are gathered separately from the active tab: with only index 2
    // on in each, highlighted and panels are [2]. A script can thus see a highlight or panel that
    // disagrees with `tab`, or two shown at once.
    for (size_t i = 0; i < home.bottomButtons.size(); ++i) {
        engine::GameObject* button = home.bottomButtons[i];
        engine::Transform* mark = button ? button->transform().GetChild(0) : nullptr;
        if (mark && mark->gameObject()->activeSelf()) highlighted.push_back(i);
    }
    json panels = json::array();
    for (size_t i = 0; i < home.contentTabs.size(); ++i)
        if (home.contentTabs[i] && home.contentTabs[i]->activeSelf()) panels.push_back(i);
    engine::Image* bg = home.shownBackground();
    return {{"tab", home.activeTab()},
            {"panels", panels},
            {"highlighted", highlighted},
            {"background", bg ? bg->gameObject()->name : ""},
            {"backgroundAlpha", bg ? bg->GetAlpha() : 0.0f},
            {"songName", home.songName ? home.songName->text : ""},
            {"badge", home.achievementBadge && home.achievementBadge->activeSelf()},
            {"menu", MenuChoice(home)},
            {"music", HomeMusic()}};
}

// `home` reads the home screen; `home TAB` first presses that tab's bottom button.
json HomeTab(const DriverCommands::Args& args) {
    HomeManager& home = Home();
    if (!args.empty()) {
        const double tab = DriverCommands::NumberArg(args, 0, "TAB");
        // Written as a negated range so that NaN is refused too; the floor test refuses fractions
        // such as 2.5 before the cast would cut them to 2.
        if (!(tab >= 0 && tab < HomeManager::kTabs) || tab != std::floor(tab))
            throw DriverError("home needs a tab 0..4");
        switch (static_cast<int>(tab)) {
            case HomeManager::kHome:
                home.ShowHome_Click();
                break;
            case HomeManager::kThemes:
                home.ShowThemeList();
                break;
            case HomeManager::kBalls:
                home.ShowBallList();
                break;
            case HomeManager::kAchievements:
                home.ShowAchievement();
                break;
            default:
                home.ShowSettings();
                break;
        }
    }
    // Read straight after the press with no frame in between, so anything that needs frames to
    // play out shows its starting state here.
    return HomeState(home);
}

}  // namespace

void HomeCommands::Register() {
    DriverCommands::Register("home", HomeTab);
    DriverCommands::Register("songs", [](const DriverCommands::Args&) { return Songs(); });
    DriverCommands::Register("scroll", Scroll);
}
