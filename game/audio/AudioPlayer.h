#pragma once
// Scene data for a channelled effect player: a channel count, a sound flag and a table of per-name
// records. It has no operations and plays nothing; every effect goes through SoundManager.
#include <map>
#include <string>

#include "engine/core/Component.h"

struct AudioPlayerData {
    int id = 0;
    float time = 0;
    bool flag = false;
};

class AudioPlayer : public engine::Component {
  public:
    int numChannels = 4;
    bool sound = true;
    std::map<std::string, AudioPlayerData> data;  // per clip name
};
