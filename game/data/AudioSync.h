#pragma once
// The player's own audio-sync offsets, stored on the device: how much later than the music clock
// the player hears the beat (measured by tapping along a click track), and how much the visual mark
// had to be moved to look together with the click. Both add to the tunable FixLatency: a run's
// music starts that much further on and its clock runs that much behind the position heard.
#include <string>

class AudioSync {
  public:
    /* STORED OFFSETS (seconds) */
    static float AudioOffset();  // "audio_sync": 0 when absent or out of range
    static void SetAudioOffset(float seconds);  // kept within the range
    static float VisualOffset();  // "visual_sync"
    static void SetVisualOffset(float seconds);

    /* IN USE */
    static float Latency();  // FixLatency + both offsets: what a run takes off the music position

    static constexpr float kMaxOffset = 0.5f;  // either offset lies within +-0.5 s
    static constexpr const char* kAudioKey = "audio_sync";
    static constexpr const char* kVisualKey = "visual_sync";

  private:
    static float Read(const std::string& key);
    static void Write(const std::string& key, float seconds);
};
