#pragma once
// One song of the catalogue or of the player's own imports. The song id used everywhere is `path`.
#include <cstdint>
#include <string>

#include "engine/core/NumberRange.h"

class Item {
  public:
    // The versions a song file may have: read from the catalogue and stored after a download alike,
    // so a stored version always reads back as the catalogue gave it.
    static constexpr engine::NumberRange<int> kVersions{0, INT32_MAX};
    // The tempos a run can be played at: slower songs give hops too long to follow, and above the top
    // a hop lasts less than 0.2 s (12 frames), too short to steer once the endless part speeds it up.
    static constexpr engine::NumberRange<float> kTempos{50, 300};
    // The fewest beats a run needs between its first beat and the end of the music: a shorter song
    // is over before the first bar or two, and its endless part loops every second or so.
    static constexpr int kMinBeats = 8;
    static bool HasBeatsToPlay(double lengthSec, double bpm, double startTime) {
        return (lengthSec - startTime) * bpm / 60 >= kMinBeats;
    }

    std::string path;        // song id; the file name on the content server and on the device
    std::string name;        // title shown to the player
    float bmp = 0;           // tempo in beats per minute
    float startTime = 0;     // music position in seconds at which the run starts
    int diamonds = 0;        // price in diamonds
    std::string type;        // catalogue state, a SONGTYPE name
    int version = 0;         // version of the song's file
    std::string tags;        // tags for the song list
    int theme = 0;           // theme number
    std::string categoryId;  // category of the song list

    Item() = default;
    Item(std::string path_, std::string name_, float bmp_, float startTime_, int diamonds_, std::string type_,
         int version_)
        : path(std::move(path_)),
          name(std::move(name_)),
          bmp(bmp_),
          startTime(startTime_),
          diamonds(diamonds_),
          type(std::move(type_)),
          version(version_) {}

    void UpdateBPM(float bmp_, float startTime_) {  // replaces the two timing fields
        bmp = bmp_;
        startTime = startTime_;
    }
};
