#pragma once
// A simple player of named clips on its object (no states or parameters): Play() plays the default
// clip, Play(name) another; a clip that is already playing goes on without rewinding (Rewind()
// restarts it). Non-looping clips stop at their end, leaving their last frame applied. Advanced in
// Update on scaled time.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/fx/AnimationClip.h"

namespace engine {

class Animation : public Component {
  public:
    /* SETTINGS */
    std::string clip;               // the default clip's name (else the first added)
    bool playAutomatically = true;  // plays the default clip when enabled
    float speed = 1;

    void AddClip(AnimationClip clip);  // replaces a clip of the same name
    bool HasClip(const std::string& name) const;

    /* PLAYING */
    bool Play();  // the default clip; false when there is none
    bool Play(const std::string& name);
    void Rewind();  // the playing clip back to its start
    void Stop();    // stops where it is
    bool isPlaying() const { return playing_; }
    bool IsPlaying(const std::string& name) const { return playing_ && current_ == name; }
    float normalizedTime() const { return time_; }

    /* LIFECYCLE */
    void OnEnable() override;
    void Update() override;

  private:
    const AnimationClip* Find(const std::string& name) const;
    void Apply();
    std::vector<AnimationClip> clips_;
    std::string current_;
    float time_ = 0;
    bool playing_ = false;
};

}  // namespace engine
