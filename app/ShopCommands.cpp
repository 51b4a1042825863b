/*
 * Reports the shop, the ball page and the theme page to the driver, and measures frame times. The
 * three state functions read their page's singleton: a closed shop is an ordinary answer, while a
 * missing ball or theme page is an error. FrameTimes runs frames itself, with FlickStep queuing
 * pointer input ahead of each one if asked, and boils the sorted durations down to three figures.
 */
#include "app/ShopCommands.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "app/AppRuntime.h"
#include "app/Driver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/DriverCommands.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/Configuration.h"
#include "game/data/CoreData.h"
#include "game/ui/shop/CharacterlList.h"
#include "game/ui/shop/Shop.h"
#include "game/ui/shop/ThemeItem.h"
#include "game/ui/shop/ThemeList.h"
#include "game/ui/shop/ThreeDView.h"

using engine::DriverCommands;
using engine::DriverError;
using nlohmann::json;

namespace {

json ShopState() {
    Shop* shop = Shop::instance;
    if (!shop) return {{"open", false}};
    json packs = json::array();
    // Ids without a package are skipped, so a pack's place in the array need not be its id;
    // scripts should match on the `id` field.
    for (int id = 0; id <= 5; ++id) {
        engine::Transform* pack = shop->Package(id);
        if (!pack) continue;
        engine::Transform* label = pack->Find("Text");
        auto* text = label ? label->gameObject()->GetComponent<engine::Text>() : nullptr;
        auto* rect = pack->gameObject()->GetComponent<engine::RectTransform>();
        packs.push_back({{"id", id},
                         {"text", text ? text->text : ""},
                         {"shown", pack->gameObject()->activeSelf()},
                         {"y", rect ? rect->anchoredPosition().y : 0}});
    }
    const int bonus = Configuration::instance ? Configuration::instance->diamondsVideoBonus : 0;
    return {{"open", true}, {"title", shop->title ? shop->title->text : ""}, {"bonus", bonus}, {"packs", packs}};
}

json BallsState() {
    CharacterlList* list = CharacterlList::instance;
    if (!list) throw DriverError("there is no ball page");
    json owned = json::array();
    for (int id = 0; id < static_cast<int>(list->character.size()); ++id)
        if (CoreData::IsOpenBall(id)) owned.push_back(id);
    // Tests the whole hierarchy, so on a hidden page no button counts as shown and the answer is
    // "none".
    auto shown = [](engine::GameObject* button) { return button && button->activeInHierarchy(); };
    // The first match wins, so if several buttons were active at once, select would hide video,
    // and video would hide buy.
    std::string button = shown(list->selectedBtn) ? "select"
                         : shown(list->videoBtn)  ? "video"
                         : shown(list->purchaseBtn) ? "buy"
                                                    : "none";
    // `highlighted` comes from the page and `selected` from CoreData, so the two can differ. A
    // preview of -1 means that there is no ThreeDView.
    return {{"shown", list->gameObject()->activeInHierarchy()},
            {"highlighted", list->selectedid()},
            {"selected", CoreData::GetSelectedBall()},
            {"owned", owned},
            {"button", button},
            {"price", list->priceText ? list->priceText->text : ""},
            {"preview", ThreeDView::instance ? ThreeDView::instance->shown() : -1}};
}

const char* StatusName(THEME_STATUS status) {
    switch (status) {
        case THEME_STATUS::CURRENT:
            return "CURRENT";
        case THEME_STATUS::OPENED:
            return "OPENED";
        // Every status other than the two above is reported as LOCKED.
        default:
            return "LOCKED";
    }
}

json ThemesState() {
    ThemeList* list = ThemeList::instance;
    if (!list) throw DriverError("there is no theme page");
    json cards = json::array();
    for (ThemeItem* card : list->bttn) {
        // The first icon stands for all of them; a card without icons counts as not selected.
        const bool selected = !card->selectedIcons.empty() && card->selectedIcons[0]->activeSelf();
        cards.push_back({{"theme", card->id},
                         {"status", StatusName(card->status)},
                         {"selected", selected},
                         {"scale", card->transform().localScale().x},
                         {"alpha", card->images.empty() ? 1.0f : card->images[0]->color.a}});
    }
    return {{"shown", list->gameObject()->activeInHierarchy()},
            {"x", list->stripX()},
            {"centred", list->minButtonNum()},
            {"spacing", list->bttnDistance()},
            {"dragging", list->dragging()},
            {"scrolls", list->allowScroll()},
            {"selected", CoreData::GetSelectedTheme()},
            {"cards", cards}};
}

// One frame of a repeated flick across the middle of the screen: every 24 frames the finger goes
// down, moves 40 canvas units over 10 frames (left, then right the next time) and lifts.
void FlickStep(int frame) {
    // Integer division makes the direction flip once per cycle: frames 0 to 23 go left, 24 to 47
    // right, 48 to 71 left again.
    const int step = frame % 24;
    const float direction = frame / 24 % 2 == 0 ? -1.0f : 1.0f;
    // The factor keeps the flick the same length on the canvas at any window width: at 1080 pixels
    // it is 1.5, so the full 40 units are 60 pixels.
    const float units = static_cast<float>(engine::Screen::width()) / 720.0f;  // pixels per canvas unit
    const engine::Vec2 start(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.55f);
    if (step == 0) engine::Input::QueuePointerDown(start);
    // Each move is worked out from the start point, not from the last position, so rounding does
    // not add up. Step 5 lies 20 units out, step 10 lies 40.
    if (step >= 1 && step <= 10) engine::Input::QueuePointerMove(start + engine::Vec2(direction * 4.0f * step * units, 0));
    // Lifts where the pointer already is, so the release adds no movement of its own. Steps 12 to
    // 23 queue nothing, which leaves the page time to glide before the next flick.
    if (step == 11) engine::Input::QueuePointerUp(engine::Input::mousePosition());
}

// `frametimes N [flick]`: N frames, each timed from its start to its end (drawing included in a
// window), optionally while flicking; their median, 99th percentile and longest.
json FrameTimes(const DriverCommands::Args& args) {
    const double n = DriverCommands::NumberArg(args, 0, "N");
    // NaN is refused by the last test, since it is unequal to itself. The lower bound also
    // guarantees at least one sample, which the figures below rely on.
    if (n < 1 || n > 100000 || n != std::floor(n)) throw DriverError("frametimes needs a whole number 1..100000");
    const bool flick = args.size() > 1 && args[1] == "flick";
    if (args.size() > 1 && !flick) throw DriverError("frametimes takes N and optionally flick");
    using Clock = std::chrono::steady_clock;
    std::vector<double> ms;
    for (int i = 0; i < static_cast<int>(n); ++i) {
        // Queued before the clock is read, so the cost of making the input is not part of the
        // frame's time.
        if (flick) FlickStep(i);
        const auto start = Clock::now();
        AppRuntime::StepFrame(Driver::kFrameSeconds);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    // Sorting serves all three figures: the quantiles are looked up by index and the longest frame
    // is simply the last.
    std::sort(ms.begin(), ms.end());
    // Picks the nearest sample without interpolating. With 100 frames the median is index 0.5 * 99
    // + 0.5 = 50, and the 99th percentile is 98.51, cut to 98. A single frame gives index 0 for
    // both.
    auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<size_t>(q * (ms.size() - 1) + 0.5))]; };
    return {{"frames", ms.size()}, {"medianMs", at(0.5)}, {"p99Ms", at(0.99)}, {"maxMs", ms.back()}};
}

}  // namespace

void ShopCommands::Register() {
    DriverCommands::Register("frametimes", FrameTimes);
    // The state commands ignore any arguments; frametimes alone takes them.
    DriverCommands::Register("shop", [](const DriverCommands::Args&) { return ShopState(); });
    DriverCommands::Register("balls", [](const DriverCommands::Args&) { return BallsState(); });
    DriverCommands::Register("themes", [](const DriverCommands::Args&) { return ThemesState(); });
}
