#pragma once
// One row of the song list. Its look and its tap follow the state the row was built for: an open
// song is played, a locked one bought with diamonds, a video one unlocked by a rewarded video, and
// a pushed ("new") one tried once for free and then unlocked by a video. Open rows show the best
// score, the stars, the player's rank and a favourite mark. Rows are recycled by the list, so a
// row learns its song only through SetSong.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/content/Item.h"
#include "game/data/SONGTYPE.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class SongItem : public engine::Component {
  public:
    /* SHARED BY ALL ROWS */
    static inline std::string diskAnimPlaying;              // the song whose preview disc spins, or none
    static inline engine::Ref<engine::GameObject> loadingImg;  // the spinner of the preview being fetched

    /* STATE */
    std::string songID;
    SONGTYPE type = SONGTYPE::LOCK;
    bool waitingVideo = false;  // a video for this row was asked: the list keeps the row built

    /* TEMPLATE FIELDS (null where the template has no such control) */
    engine::Text* nameText = nullptr;
    engine::Text* bestScoreText = nullptr;
    engine::Text* priceText = nullptr;
    engine::GameObject* rankPanel = nullptr;  // its child "Text" shows the rank
    engine::GameObject* star1 = nullptr;
    engine::GameObject* star2 = nullptr;
    engine::GameObject* star3 = nullptr;
    engine::GameObject* imgFavorite = nullptr;  // the favourite mark
    engine::GameObject* tryButton = nullptr;    // "TryButton" of a new song's row: the free trial
    engine::GameObject* videoButton = nullptr;  // "VideoButton": the unlock by video
    engine::Image* iSong = nullptr;             // the category badge (the preview disc)
    engine::GameObject* diskAnim = nullptr;     // the preview disc; its parent holds "Play", "Pause"
                                                // and "Disk/Loading"
    std::vector<engine::Color> spritesSong;     // badge colours of the categories "1" to "6"

    /* OPERATIONS */
    void SetSong(SONGTYPE songType, const Item& item);  // the row drawn for this song and state
    void ItemClick();                                   // the row's action for its state
    void SetFavorite();                                 // flips and stores the favourite mark
    void ShowBoard();                                   // the song's leaderboard
    void ShowDetails_Click();                           // an own song's details popup
    void FriendLoaded();                                // the rank from the friends' scores
    void RequestUnlockVideo();  // a rewarded video that unlocks this row's song when watched
    void ItemPlaySong();        // the preview started, or stopped when it plays
    static void StopDiscs();    // the home music stopped for a run: no row shows its music playing
    static void ShowCurrentSongPlaying();  // the home music back: the current song's row shows it

    /* LIFECYCLE */
    void Awake() override;     // follows the friends' scores
    void OnEnable() override;  // the disc's state and the best-score line
    void Update() override;    // the playing disc spins

  private:
    void PlayOwnOrCatalogueSong();
    void ShowPreviewControls(bool playing);

    int price_ = 0;
    bool local_ = false;
};
