/*
 * Makes one song path current at a time and hands its decoded clip to a single audio source.
 * LoadMusic either finds the clip in the cache or starts a routine that decodes it; both ways end
 * in the real length, isReady and, if asked, PlayMusic. Loads can overlap, so a finished one is
 * checked against _path before it touches the current state. The fades are routines too, moving
 * the source's volume once a frame, while the static functions turn tempo text or a file into a
 * tempo and an offset.
 */
#include "game/audio/SuperpoweredSDK.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLoad.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/analysis/TempoDetector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/data/utils/KeepFirstInstance.h"

SuperpoweredSDK* SuperpoweredSDK::instance = nullptr;

namespace {

// A decimal number filling the whole text (surrounding blanks allowed), or an exception.
float ParseDecimal(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    if (first == std::string::npos) throw std::invalid_argument("empty number");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // from_chars accepts a leading minus but no plus, so a plus is stepped over first.
    if (*begin == '+') ++begin;
    float value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // Stopping short of the end counts as failure too, so "120x" is refused rather than read as
    // 120.
    if (ec != std::errc() || ptr != end) throw std::invalid_argument("not a number: \"" + text + "\"");
    return value;
}

// The file behind a "file://" address, or the path itself.
std::string LocalFile(const std::string& path) {
    constexpr std::string_view kScheme = "file://";
    return path.starts_with(kScheme) ? path.substr(kScheme.size()) : path;
}

}  // namespace

/* ---- lifecycle ---- */

void SuperpoweredSDK::Awake() {
    if (!Velmora::Utils::KeepFirstInstance(instance, this)) return;
    if (!_musicSource) _musicSource = gameObject()->GetComponentInChildren<engine::AudioSource>(true);
}

void SuperpoweredSDK::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the live player.
    if (instance == this) instance = nullptr;
}

engine::AudioSource* SuperpoweredSDK::source() {
    if (!_musicSource) {
        _musicSource = gameObject()->GetComponentInChildren<engine::AudioSource>(true);
        if (!_musicSource) _musicSource = gameObject()->AddComponent<engine::AudioSource>();
    }
    return _musicSource.get();
}

/* ---- loading ---- */

void SuperpoweredSDK::LoadMusic(const std::string& path, bool isPlayAfterLoad, bool isLoop) {
    // The old song's state is cleared before the cache is tried, so isReady cannot still speak for
    // the previous path while the new one decodes.
    isReady = false;
    loadError.clear();
    _path = path;
    // Readers of the length (the run's speed-up) get a plausible value while the file decodes.
    musicLength = engine::Random::Range(10.0f, 15.0f);
    _isLoop = isLoop;
    _isPlayAfterLoad = isPlayAfterLoad;

    auto cached = _dicAudioClipMusic.find(path);
    if (cached != _dicAudioClipMusic.end() && cached->second) {
        isReady = true;
        musicLength = cached->second->length();
        if (_isPlayAfterLoad) PlayMusic();
        return;
    }
    StartRoutine(AsyncLoadMusic(path));
}

// Decoded songs stay for the life of the app, except one whose file a download has just replaced.
void SuperpoweredSDK::FileReplaced(const std::string& path) { _dicAudioClipMusic.erase(path); }

// The path is taken by value because the routine outlives the call; a reference could dangle after
// the first co_await.
engine::Routine SuperpoweredSDK::AsyncLoadMusic(std::string path) {
    auto load = engine::AudioClip::Load(LocalFile(path));
    co_await load;
    auto clip = load->clip();
    if (!load->error().empty() || !clip || clip->frames() <= 0) {
        // The caller's bounded wait for isReady decides what the player is told.
        const std::string why = load->error().empty() ? std::string("no audio") : load->error();
        engine::Log::Warning("SuperpoweredSDK: could not load \"" + path + "\": " + why);
        // Only the current path may report its failure; an overtaken load is just logged.
        if (path == _path) loadError = why;
        co_return;
    }
    // A load overtaken by a newer LoadMusic still keeps its clip for later.
    _dicAudioClipMusic[path] = clip;
    // Two loads of the same path can run together. The first to finish sets isReady and may start
    // the music; the second leaves here, so playback is not restarted.
    if (path != _path || isReady) co_return;
    musicLength = clip->length();
    isReady = true;
    if (_isPlayAfterLoad) PlayMusic();
}

/* ---- playback ---- */

void SuperpoweredSDK::PlayMusic() {
    engine::AudioSource* music = source();
    // Stopping comes before the lookup, so the old song falls silent even when the new clip is not
    // decoded yet.
    music->Stop();
    auto it = _dicAudioClipMusic.find(_path);
    if (it == _dicAudioClipMusic.end() || !it->second) return;
    music->SetClip(it->second);
    music->SetLoop(_isLoop);
    if (startPosition_) music->SetTime(*startPosition_);
    // The stored start serves one play only; a later PlayMusic does not reuse it.
    startPosition_.reset();
    music->Play();
}

void SuperpoweredSDK::PauseMusic() { source()->Pause(); }

void SuperpoweredSDK::SetPosition(float position, bool /*andStop*/) {
    source()->SetTime(position);
    startPosition_ = position;
}

// Reads the reference directly instead of calling source(), so asking for the position never adds
// a component.
float SuperpoweredSDK::GetPosition() const {
    return _musicSource ? static_cast<float>(_musicSource->time()) : 0.0f;
}

void SuperpoweredSDK::SetVolume(float volume) { source()->SetVolume(volume); }

float SuperpoweredSDK::GetVolume() const { return _musicSource ? _musicSource->volume() : 0.0f; }

bool SuperpoweredSDK::IsPlaying() const { return _musicSource && _musicSource->isPlaying(); }

// The run speeds its hops up by `speed`; the music follows so that every hop still lasts one beat of
// what the player hears. The tempo stage keeps the pitch.
void SuperpoweredSDK::SetSpeed(float speed) {
    // Written as a negated comparison so that NaN is refused along with zero and negative speeds;
    // isfinite then refuses infinity.
    if (!(speed > 0) || !std::isfinite(speed)) return;
    source()->SetTempo(speed);
}

/* ---- fades ---- */

float SuperpoweredSDK::FadeStep(float timer) {
    float frame = engine::Time::unscaledDeltaTime();
    if (frame <= 0) frame = 1.0f / 60.0f;  // before the first frame: the frame rate the game holds
    return frame / timer;
}

void SuperpoweredSDK::SmoothPlay(float sec) {
    // The running fade must end first, or two routines would write the volume in turn.
    StopRoutine(fade_);
    fade_ = StartRoutine(FadeIn(sec));
}

void SuperpoweredSDK::SmoothStop(float sec) {
    StopRoutine(fade_);
    fade_ = StartRoutine(FadeOut(sec));
}

engine::Routine SuperpoweredSDK::FadeIn(float timer) {
    PlayMusic();
    const float from = 0;
    // The target is whatever volume the source has now, so callers set it before SmoothPlay. After
    // a completed SmoothStop it is 0, and the music would play silently; during an unfinished fade
    // it is the partial volume.
    const float to = source()->volume();
    if (to <= 0 || timer <= 0) {
        source()->SetVolume(to);
        co_return;
    }
    // The step is fixed once for the whole fade: with a frame of 1/60 s, a 0.5 s fade moves 1/30
    // per frame, about 30 frames.
    const float step = FadeStep(timer);
    for (float t = 0;;) {
        // Fetched again after each wait, and not through source(), which would add a new source in
        // place of a lost one.
        engine::AudioSource* music = _musicSource.get();
        if (!music) co_return;  // the source went with its object
        if (t >= 1) {
            music->SetVolume(to);
            co_return;
        }
        t += step;
        music->SetVolume(std::clamp(from + (to - from) * t, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
}

engine::Routine SuperpoweredSDK::FadeOut(float timer) {
    const float from = source()->volume();
    const float to = 0;
    // Pausing comes before the seek, since a seek made while playing is lost on restart.
    // SetPosition also stores 0 as the next start, replacing any position set during a fade that
    // runs to its end.
    auto silence = [this] {
        source()->Pause();
        source()->SetVolume(0);
        SetPosition(0, false);
    };
    if (timer <= 0) {
        silence();
        co_return;
    }
    const float step = FadeStep(timer);
    for (float t = 0;;) {
        engine::AudioSource* music = _musicSource.get();
        if (!music) co_return;  // the source went with its object
        if (t >= 1) {
            silence();
            co_return;
        }
        t += step;
        // The last step can carry t past 1 and the value below 0, which the clamp holds at 0.
        music->SetVolume(std::clamp(from + (to - from) * t, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
}

/* ---- tempo strings and device ---- */

std::array<float, 2> SuperpoweredSDK::ParseBPM(const std::string& bpmStr) {
    float tempo = 100;
    float offset = 0;
    if (bpmStr.empty()) return {tempo, offset};
    try {
        const auto bar = bpmStr.find('|');
        // Without a bar, find gives npos and substr takes the whole text: "120" keeps tempo 120,
        // then the missing offset is logged and stays 0.
        tempo = ParseDecimal(bpmStr.substr(0, bar));
        if (!(tempo > 0) || !std::isfinite(tempo)) {
            // The catch block resets only the offset, so a rejected tempo has to be put back to
            // 100 here.
            tempo = 100;
            throw std::invalid_argument("tempo must be a positive number: \"" + bpmStr.substr(0, bar) + "\"");
        }
        if (bar == std::string::npos) throw std::invalid_argument("no offset after the tempo");
        const auto next = bpmStr.find('|', bar + 1);
        const float milliseconds = ParseDecimal(bpmStr.substr(bar + 1, next - bar - 1));
        const float beat = 60.0f / tempo;
        // For "120|30" a beat is 0.5 s, so the offset is 0.4175 + 0.03 = 0.4475 s. For "120|200"
        // the sum is 0.6175 s, which wraps to 0.1175 s.
        offset = beat * 0.835f + milliseconds / 1000.0f;
        if (offset > beat) offset = std::fmod(offset, beat);  // never more than one beat in
    } catch (const std::exception& ex) {
        engine::Log::Warning(std::string("Pondrel SuperpoweredSDK.ParseBPM ex: ") + ex.what());
        offset = 0;
    }
    return {tempo, offset};
}

std::array<float, 2> SuperpoweredSDK::GetBPM(const std::string& path) {
    const engine::TempoResult found = engine::TempoDetector::DetectFile(path);
    if (!found.ok()) {
        engine::Log::Warning("Pondrel SuperpoweredSDK.GetBPM ex: " + found.error);
        return ParseBPM("");
    }
    return {static_cast<float>(found.bpm), static_cast<float>(found.firstBeatSec)};
}

std::string SuperpoweredSDK::GetDeviceCountry() { return engine::Application::deviceModel(); }
