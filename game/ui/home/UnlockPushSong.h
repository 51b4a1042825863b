#pragma once
// The offer after a new song was tried once for free: unlock it for good by watching a video.
#include <string>

#include "game/ui/shell/PopupUI.h"

namespace engine {
class Text;
}

class UnlockPushSong : public PopupUI {
  public:
    static inline std::string songid;  // the pushed song just tried; empty when none

    /* LAYOUT FIELDS */
    engine::Text* title = nullptr;  // its text holds "{0}" for the song's name

    UnlockPushSong() { backStep = BackStep::MessagePopup; }

    /* BUTTONS */
    void Unlock_Click();  // the video for the song's row; songid stays set
    void Cancel();        // songid cleared, closed

    /* LIFECYCLE */
    void Start() override;  // the song's name in the title; location UNLOCK_PUSH_SONG

  protected:
    void OnBackKey() override { Cancel(); }
};
