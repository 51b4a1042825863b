/*
 * Advances one named clip at a time: Play picks it and samples it at once, then Update adds scaled
 * time as a fraction of the clip's length, and Apply hands that fraction to the clip's function.
 * The clip is looked up by name on every use, so replacing it through AddClip takes effect even in
 * mid-play.
 */
#include "engine/fx/Animation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

void Animation::AddClip(AnimationClip c) {
    for (auto& existing : clips_)
        if (existing.name == c.name) {
            existing = std::move(c);
            return;
        }
    clips_.push_back(std::move(c));
}

bool Animation::HasClip(const std::string& name) const { return Find(name) != nullptr; }

const AnimationClip* Animation::Find(const std::string& name) const {
    for (auto& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

bool Animation::Play() {
    if (!clip.empty()) return Play(clip);
    return !clips_.empty() && Play(clips_.front().name);
}

bool Animation::Play(const std::string& name) {
    if (!Find(name)) return false;
    if (playing_ && current_ == name) return true;
    current_ = name;
    time_ = 0;
    playing_ = true;
    Apply();
    return true;
}

void Animation::Rewind() {
    time_ = 0;
    if (playing_) Apply();
}

void Animation::Stop() { playing_ = false; }

void Animation::OnEnable() {
    if (playAutomatically) Play();
}

void Animation::Apply() {
    const AnimationClip* c = Find(current_);
    if (!c || !c->sample) return;
    // A looping clip keeps only the fraction, so 2.3 plays sample at 0.3; any other is capped at
    // 1.
    float t = c->loop ? time_ - std::floor(time_) : std::min(1.0f, time_);
    c->sample(*gameObject(), t);
}

void Animation::Update() {
    if (!playing_) return;
    const AnimationClip* c = Find(current_);
    if (!c) {
        playing_ = false;
        return;
    }
    float length = c->length > 0 ? c->length : 1.0f;
    time_ += Time::deltaTime() * speed / length;
    if (!c->loop && time_ >= 1) {
        time_ = 1;
        // Apply does not test this flag, so the final pose is still sampled below.
        playing_ = false;
    }
    Apply();
}

}  // namespace engine
