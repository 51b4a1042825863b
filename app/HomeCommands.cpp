#include "app/HomeCommands.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/DriverCommands.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/data/SONGTYPE.h"
#include "game/ui/home/SongList.h"

using engine::DriverCommands;
using engine::DriverError;
using nlohmann::json;

namespace {

SongList& List() {
    if (!SongList::instance) throw DriverError("there is no song list");
    return *SongList::instance;
}

json Songs() {
    SongList& list = List();
    json rows = json::array();
    for (size_t i = 0; i < list.rows().size(); ++i) {
        const SongList::Row& row = list.rows()[i];
        rows.push_back({{"id", row.song.path},
                        {"state", ToString(row.state)},
                        {"local", row.local},
                        {"y", row.y},
                        {"built", list.IsBuilt(i)},
                        {"onScreen", list.IsOnScreen(i)}});
    }
    const float scroll = list.container ? list.container->anchoredPosition().y : 0;
    return {{"category", list.currentCategoryid},
            {"scroll", scroll},
            {"height", list.contentHeight()},
            {"built", list.items.size() + list.localItems.size()},
            {"songs", rows}};
}

json Scroll(const DriverCommands::Args& args) {
    const double y = DriverCommands::NumberArg(args, 0, "Y");
    if (!std::isfinite(y) || y < 0 || y > 1e7) throw DriverError("scroll needs an offset 0..10000000");
    SongList& list = List();
    if (!list.container || !list.scrollListSong) throw DriverError("the song list has no content");
    list.scrollListSong->StopMovement();
    list.container->SetAnchoredPosition({0, std::min(static_cast<float>(y), list.maxScroll())});
    list.ScrollChange();
    return {{"scroll", list.container->anchoredPosition().y}};
}

}  // namespace

void HomeCommands::Register() {
    DriverCommands::Register("songs", [](const DriverCommands::Args&) { return Songs(); });
    DriverCommands::Register("scroll", Scroll);
}
