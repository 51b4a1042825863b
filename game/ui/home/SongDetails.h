#pragma once
// The details of one of the player's own songs: its tempo can be tapped along, and it can be removed
// from the list.
#include "game/content/Item.h"
#include "game/ui/shell/PopupUI.h"

namespace engine {
class Text;
}

class SongDetails : public PopupUI {
  public:
    /* LAYOUT FIELDS */
    engine::Text* title = nullptr;  // the song's name

    SongDetails() { backStep = BackStep::MessagePopup; }

    /* OPERATIONS */
    void SetSong(const Item& item);  // the song shown
    void Remove();                   // the song, its best score and stars forgotten; the list rebuilt

  private:
    Item song;
};
