#pragma once
// What the progress store and the analytics need of the song catalogue: the catalogue songs and the
// player's own songs, each in order with unique ids, and a notification each time a new catalogue
// replaces the list. The catalogue component installs itself with SetCurrent; tests install a fixture.
#include <functional>
#include <string>
#include <vector>

#include "game/content/Item.h"

class SongCatalog {
  public:
    virtual ~SongCatalog() = default;

    /* THE SONGS (in order, one entry per id) */
    virtual const std::vector<Item>& songList() const = 0;              // the catalogue
    virtual const std::vector<Item>& localSongList() const = 0;         // own imported songs, newest first
    virtual void onSongListLoaded(std::function<void()> listener) = 0;  // after each new catalogue

    /* LOOK-UPS */
    const Item* FindSong(const std::string& id) const { return Find(songList(), id); }
    const Item* FindLocalSong(const std::string& id) const { return Find(localSongList(), id); }
    bool IsLocalSong(const std::string& id) const { return FindLocalSong(id) != nullptr; }

    /* THE INSTALLED CATALOGUE (null until one is installed) */
    static SongCatalog* current() { return current_; }
    static void SetCurrent(SongCatalog* catalog) { current_ = catalog; }

  private:
    static const Item* Find(const std::vector<Item>& list, const std::string& id) {
        for (const Item& item : list)
            if (item.path == id) return &item;
        return nullptr;
    }
    static inline SongCatalog* current_ = nullptr;
};
