/*
 * Replaces the services, clock and song catalogue that game code reaches through global access
 * points with versions a test can steer and inspect. Each test starts by resetting global state,
 * then installs the fakes and keeps plain pointers to them for setting values and reading back
 * events. Frames advance only when the test asks, and the wall clock moves only when the test
 * changes it. Teardown resets the same state, so little carries over to the next test.
 */
#pragma once
// A clean engine and game state for each test: settings in memory, a scriptable remote settings
// service, analytics kept in memory, a fixture song catalogue, time and wall clock at known values.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/CheckedNumber.h"
#include "engine/core/DateTime.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequest.h"
#include "engine/services/Services.h"
#include "engine/storage/Prefs.h"
#include "game/content/SongCatalog.h"
#include "game/data/RemoteVariables.h"
#include "tests/support/EngineReset.h"

// A line logged since the last Log::ClearRecent() holds this text.
inline bool Logged(const std::string& part) {
    for (const std::string& line : engine::Log::Recent())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// Remote settings whose values and notifications the test controls.
class FakeRemoteSettings : public engine::RemoteSettings {
  public:
    // Starts as an empty object, so each getter returns its fallback until a test adds a key.
    nlohmann::json values = nlohmann::json::object();
    std::vector<std::function<void()>> listeners;
    int fetches = 0;

    void Notify() {
        // Works on a copy because a listener may register another one while it runs, which could
        // reallocate the vector being walked.
        auto copy = listeners;
        for (auto& l : copy) l();
    }
    // Only counts the request. Listeners hear nothing until the test calls Notify, so it decides
    // when an answer arrives.
    void Fetch() override { ++fetches; }
    bool fetching() const override { return false; }
    void OnUpdated(std::function<void()> listener) override { listeners.push_back(std::move(listener)); }
    bool Has(const std::string& key) const override { return values.contains(key); }
    int GetInt(const std::string& key, int fallback) const override {
        // The key is checked first because indexing a const JSON object needs an existing key. A
        // value that cannot be read as an int gives the fallback, just like a missing one.
        return Has(key) ? engine::CheckedNumber::Int(values[key]).value_or(fallback) : fallback;
    }
    float GetFloat(const std::string& key, float fallback) const override {
        return Has(key) ? engine::CheckedNumber::Float(values[key]).value_or(fallback) : fallback;
    }
    std::string GetString(const std::string& key, const std::string& fallback) const override {
        // No conversion takes place: a number stored under the key gives the fallback, not its
        // text.
        return Has(key) && values[key].is_string() ? values[key].get<std::string>() : fallback;
    }
    bool GetBool(const std::string& key, bool fallback) const override {
        return Has(key) && values[key].is_boolean() ? values[key].get<bool>() : fallback;
    }
};

struct SentEvent {
    std::string name;
    engine::AnalyticsParams params;
    // Turns a parameter into text so that tests can compare any of the handled types with a
    // string. An int 3 gives "3", a float 0.5 gives "0.500000", and a missing key gives "<absent>"
    // rather than an error.
    std::string Param(const std::string& key) const {
        auto it = params.find(key);
        if (it == params.end()) return "<absent>";
        if (auto* s = std::get_if<std::string>(&it->second)) return *s;
        if (auto* i = std::get_if<int>(&it->second)) return std::to_string(*i);
        return std::to_string(std::get<float>(it->second));
    }
};

class MemoryAnalytics : public engine::Analytics {
  public:
    std::vector<SentEvent> events;
    void CustomEvent(const std::string& name, const engine::AnalyticsParams& params) override {
        events.push_back({name, params});
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& e : events) out.push_back(e.name);
        return out;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (auto& e : events) n += e.name == name;
        return n;
    }
    // Searches from the newest event and returns null when the name was never sent. The pointer
    // refers into the events vector, so a later event may invalidate it.
    const SentEvent* Last(const std::string& name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
};

class FixtureCatalog : public SongCatalog {
  public:
    std::vector<Item> songs;
    std::vector<Item> local;
    std::vector<std::function<void()>> listeners;
    const std::vector<Item>& songList() const override { return songs; }
    const std::vector<Item>& localSongList() const override { return local; }
    void onSongListLoaded(std::function<void()> listener) override {
        listeners.push_back(std::move(listener));
    }
    void Loaded() {
        for (auto& l : listeners) l();
    }
    // n catalogue songs "song0.mp3" .. of the given catalogue type.
    static std::vector<Item> Songs(int n, const std::string& type) {
        // Songs differ only in the index within file name and title; asking for 2 gives song0.mp3
        // and song1.mp3. The result is not put in the catalogue, so a test assigns it to songs or
        // local itself.
        std::vector<Item> out;
        for (int i = 0; i < n; ++i)
            out.emplace_back("song" + std::to_string(i) + ".mp3", "Song " + std::to_string(i), 120, 0, 100,
                             type, 1);
        return out;
    }
};

class GameTest : public ::testing::Test {
  protected:
    // Not owned: Services holds both fakes once they are installed, so these pointers are for use
    // within the test body.
    FakeRemoteSettings* remote = nullptr;
    MemoryAnalytics* analytics = nullptr;
    FixtureCatalog catalog;

    void SetUp() override {
        Reset();
        auto r = std::make_unique<FakeRemoteSettings>();
        // The pointer must be taken before the move, which leaves r empty.
        remote = r.get();
        engine::Services::Install(std::move(r));
        auto a = std::make_unique<MemoryAnalytics>();
        analytics = a.get();
        engine::Services::Install(std::move(a));
        SongCatalog::SetCurrent(&catalog);
        engine::Random::InitState(12345);
        // Reads the member on each call, so a test shifts the wall clock by assigning to now.
        // Running frames does not change it.
        engine::DateTime::SetClock([this] { return now; });
    }
    void TearDown() override {
        // The catalogue is still set while the world is taken down, and is unset afterwards
        // because it is a member that dies with the fixture.
        Reset();
        SongCatalog::SetCurrent(nullptr);
        // A transfer still running on its thread when the test binary exits races the process's
        // exit handlers (OpenSSL's clean-up under curl's start-up crashes).
        engine::WebRequest::CancelAll();
        engine::WebRequest::WaitAll(10.0);
    }

    // Advances the frame loop by whole 1/60 s frames covering `seconds`.
    static void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.5 s gives 30 frames, and 0.005 s, which is 0.3
        // of a frame, gives none.
        int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) engine::FrameLoop::Frame(1.0 / 60.0);
    }
    static void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) engine::FrameLoop::Frame(1.0 / 60.0);
    }
    // Every tunable at its built-in default, as after a first offline start.
    static void ApplyDefaultTunables() {
        auto* rv = engine::GameObject::Create("RemoteVariables")->AddComponent<RemoteVariables>();
        // Called directly, so the defaults are in place without a fetch, a notification or a
        // frame.
        rv->HandleRemoteUpdate();
    }

    engine::DateTime now{2026, 12, 29, 10, 0, 0};

  private:
    // Runs before and after each test, so a test neither inherits state from one that ended early
    // nor leaves its own. Stored preferences are closed before they are deleted.
    static void Reset() {
        ResetEngine();
        engine::Services::ResetForTests();
        engine::Prefs::Close();
        engine::Prefs::DeleteAll();
        RemoteVariables::ResetForTests();
    }
};
