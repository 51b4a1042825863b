#pragma once
// Builds the song page for a phone held upright (720 x 1280 canvas): a strip of category chips over
// a scrolling list of rounded song cards, one accent colour per state (open mint, locked gold, video
// sky, new pink, own songs violet), the import button row, the loading and error panels and the
// up button. Also registers the popups the list opens: "UnlockPushSong", "SongDetails" and
// "FileSelector".
#include "engine/core/Color.h"

namespace engine {
class Transform;
}
class SongList;

class SongListLayout {
  public:
    /* ACCENTS BY STATE */
    static constexpr engine::Color kOpen{0.239f, 0.863f, 0.592f, 1};
    static constexpr engine::Color kLocked{1.0f, 0.820f, 0.400f, 1};
    static constexpr engine::Color kVideo{0.353f, 0.627f, 1.0f, 1};
    static constexpr engine::Color kNew{1.0f, 0.310f, 0.545f, 1};
    static constexpr engine::Color kOwn{0.647f, 0.478f, 1.0f, 1};

    static SongList* Build(engine::Transform* parent);  // stretched over parent; not yet started
    static void RegisterPopups();
};
