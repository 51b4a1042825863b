#pragma once
// A catalogue of n made-up songs for the home benchmarks: named by `namePrefix` and their number,
// in turn open, locked, video, open and pushed, spread over categories 1 to 6, no own songs.
#include <functional>
#include <string>
#include <vector>

#include "game/content/SongCatalog.h"

class BenchCatalogue : public SongCatalog {
  public:
    BenchCatalogue(int n, const std::string& namePrefix);
    const std::vector<Item>& songList() const override { return songs_; }
    const std::vector<Item>& localSongList() const override { return none_; }
    void onSongListLoaded(std::function<void()>) override {}

  private:
    std::vector<Item> songs_, none_;
};
