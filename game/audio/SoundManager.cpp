/*
 * Keeps one clip per effect name and plays it on request. Awake fills clips_: a name with an mp3
 * gets a null entry and a LoadClip routine, and a name without one gets a FallbackTone at once.
 * LoadClip later replaces the null with the decoded audio, or with a tone if decoding fails.
 * PlaySingleSound looks the name up through Clip and stays silent while the entry is null.
 */
#include "game/audio/SoundManager.h"

#include <cmath>
#include <filesystem>
#include <numbers>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLoad.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/data/Configuration.h"
#include "game/data/utils/KeepFirstInstance.h"

namespace fs = std::filesystem;

SoundManager* SoundManager::instance = nullptr;

/* ---- lifecycle ---- */

void SoundManager::Awake() {
    if (!Velmora::Utils::KeepFirstInstance(instance, this)) return;
    source_ = gameObject()->GetComponent<engine::AudioSource>();
    if (!source_) source_ = gameObject()->AddComponent<engine::AudioSource>();

    const std::string folder = sfxFolder.empty() ? DefaultSfxFolder() : sfxFolder;
    std::string missing;
    for (const std::string& name : ClipNames()) {
        // Two name fields may hold the same text; the key counts even while its clip is null, so
        // each file is loaded once.
        if (clips_.count(name)) continue;
        const fs::path file = fs::path(folder) / (name + ".mp3");
        std::error_code ec;
        if (folder.empty() || !fs::is_regular_file(file, ec)) {
            clips_[name] = FallbackTone(name);
            missing += (missing.empty() ? "" : ", ") + name;
            continue;
        }
        // The null entry and the count are in place before the routine starts, because LoadClip
        // replaces the one and lowers the other.
        clips_[name] = nullptr;  // decoding
        ++pending_;
        StartRoutine(LoadClip(name, file.string()));
    }
    if (!missing.empty())
        engine::Log::Warning("SoundManager: no sound file for " + missing + " in \"" + folder +
                             "\"; soft tones stand in");
}

void SoundManager::Start() { StartRoutine(WaitAtStart()); }

engine::Routine SoundManager::WaitAtStart() { co_await engine::Seconds(2); }

void SoundManager::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the instance that was kept.
    if (instance == this) instance = nullptr;
}

/* ---- playing ---- */

void SoundManager::PlaySingleSound(const std::string& type) {
    // Read at every call, so switching sound off in the settings silences the very next effect.
    // Without the settings component (tools, tests) sound is on, its default.
    if (Configuration::instance && !Configuration::instance->soundIsOn) return;
    auto clip = Clip(type);
    if (!clip || !source_) return;  // still decoding, or a name with no clip
    source_->PlayOneShot(clip);
}

std::shared_ptr<engine::AudioClip> SoundManager::Clip(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

/* ---- clips ---- */

std::vector<std::string> SoundManager::ClipNames() const {
    return {gameButton, select, gameCompleted, die, star, checkPoint, coins, impactExtend, buy, diamond};
}

std::string SoundManager::DefaultSfxFolder() {
    // The bundled assets folder sits inside the content folder, beside "Sfx".
    std::string assets = engine::Application::streamingAssetsPath();
    while (assets.size() > 1 && assets.back() == '/') assets.pop_back();
    if (!assets.empty()) {
        const fs::path sfx = fs::path(assets).parent_path() / "Sfx";
        std::error_code ec;
        if (fs::is_directory(sfx, ec)) return sfx.string();
    }
#ifdef VELMORA_DEFAULT_CONTENT_DIR
    // Returned without a check, as Awake tests each file itself. The empty text in the other
    // branch makes Awake use tones for all names.
    return (fs::path(VELMORA_DEFAULT_CONTENT_DIR) / "Sfx").string();
#else
    return "";
#endif
}

engine::Routine SoundManager::LoadClip(std::string name, std::string file) {
    auto load = engine::AudioClip::Load(file);
    co_await load;
    // Lowered before the result is examined, so a failed decode also counts as finished.
    --pending_;
    auto clip = load->clip();
    // A clip with no frames is treated as a failure even when the loader reports no error; the
    // warning then says "no audio".
    if (load->error().empty() && clip && clip->frames() > 0) {
        clips_[name] = clip;
        co_return;
    }
    engine::Log::Warning("SoundManager: could not decode \"" + file + "\" (" +
                         (load->error().empty() ? std::string("no audio") : load->error()) +
                         "); a soft tone stands in");
    clips_[name] = FallbackTone(name);
}

// A short, quiet bell-like note: a sine with a touch of its octave, a 5 ms attack and an exponential
// decay. Each name gets its own note of a pentatonic scale, so stand-ins can still be told apart.
std::shared_ptr<engine::AudioClip> SoundManager::FallbackTone(const std::string& name) {
    static constexpr double kNotes[] = {523.25,  587.33,  659.25,  783.99,  880.00,
                                        1046.50, 1174.66, 1318.51, 1567.98, 1760.00};
    size_t hash = 0;
    // The same name gives the same note on every run of a build. For "a" the hash is 97, 97 % 10
    // is 7, and the note is 1318.51 Hz. Overflow merely wraps, since size_t is unsigned.
    for (unsigned char c : name) hash = hash * 31 + c;
    const double hz = kNotes[hash % std::size(kNotes)];

    constexpr int kRate = 44100;
    constexpr double kSeconds = 0.18;
    const int frames = static_cast<int>(kRate * kSeconds);
    std::vector<int16_t> pcm(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The rise from zero avoids a click at the start: at 2.5 ms the attack factor is 0.5. By
        // 0.18 s the decay is down to about 0.02, so the cut at the end is hardly heard.
        const double envelope = std::min(1.0, t / 0.005) * std::exp(-t * 22.0);
        const double phase = 2.0 * std::numbers::pi * hz * t;
        // The two sines sum to at most 1.25, so v stays within 0.275 and the sample within about
        // 9,011, well inside int16_t without clamping.
        const double v = 0.22 * envelope * (std::sin(phase) + 0.25 * std::sin(2.0 * phase));
        pcm[static_cast<size_t>(i)] = static_cast<int16_t>(std::lrint(v * 32767.0));
    }
    return engine::AudioClip::FromPcm("fallback:" + name, std::move(pcm), kRate, 1);
}
