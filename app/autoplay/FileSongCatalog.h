#pragma once
// The song list read from a catalogue file, for a run started from the command line before the
// catalogue component exists: the progress store and the track find the song through it.
#include <string>
#include <vector>

#include "game/content/SongCatalog.h"

class FileSongCatalog : public SongCatalog {
  public:
    /* READING */
    bool LoadText(const std::string& json, std::string& error);  // a JSON array of songs; false if malformed
    bool LoadFile(const std::string& path, std::string& error);  // the same from a local file

    /* SongCatalog */
    const std::vector<Item>& songList() const override { return songs_; }
    const std::vector<Item>& localSongList() const override { return local_; }
    void onSongListLoaded(std::function<void()> listener) override {
        listeners_.push_back(std::move(listener));
    }

  private:
    std::vector<Item> songs_;
    std::vector<Item> local_;
    std::vector<std::function<void()>> listeners_;
};
