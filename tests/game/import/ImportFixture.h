#pragma once
// The home screen's song list with the own-song store, the top bar and a file browser over folders
// of the test's own: HOME and the Music folder point into a scratch folder, so the browser's roots
// are known. Songs to import are encoded on the spot.
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/FileBrowserRoots.h"
#include "engine/ui/Button.h"
#include "game/content/RemoteFilesData.h"
#include "game/import/FileSelector.h"
#include "game/import/FileSelectorItem.h"
#include "game/ui/ingame/TopBar.h"
#include "game/ui/ingame/TopBarLayout.h"
#include "game/ui/shell/MessagePopup.h"
#include "tests/engine/audio/Mp3Fixture.h"
#include "tests/game/home/SongListFixture.h"

namespace fs = std::filesystem;

class ImportTest : public SongListTest {
  protected:
    fs::path scratch, home, music, data;
    RemoteFilesData* files = nullptr;

    void SetUp() override {
        SongListTest::SetUp();
        scratch = fs::path(folder) / "disk";
        home = scratch / "home";
        music = home / "Music";
        data = scratch / "data";
        for (const fs::path& p : {music, data}) fs::create_directories(p);
        Keep("HOME", home.string());
        Keep("XDG_MUSIC_DIR", music.string());
        savedMedia_ = engine::FileBrowserRoots::mediaFolders;
        engine::FileBrowserRoots::mediaFolders = {(scratch / "media").string()};
        Keep("USER", "player");
        engine::Application::SetDataFolder(data.string());
        files = engine::GameObject::Create("RemoteFilesData")->AddComponent<RemoteFilesData>();
        SongCatalog::SetCurrent(files);
        BuildTopBar(canvas, TopBarMode::Home);
    }
    void TearDown() override {
        engine::FileBrowserRoots::mediaFolders = savedMedia_;
        for (auto& [name, value] : savedEnv_)
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
        SongListTest::TearDown();
    }

    static constexpr double kSongBpm = 120;       // the beat of the songs written ...
    static constexpr double kSongFirstBeat = 0.5;  // ... and where it starts

    // A click on every beat (louder on the bar) and a soft one between, encoded as MP3 at `path`.
    static void WriteSong(const fs::path& path, double seconds = 20.0) {
        constexpr int rate = 44100;
        std::vector<int16_t> pcm(static_cast<size_t>(seconds * rate) * 2);
        uint32_t noise = 5;
        for (int half = 0; kSongFirstBeat + half * 30 / kSongBpm < seconds; ++half) {
            const double level = half % 8 == 0 ? 0.8 : half % 2 == 0 ? 0.5 : 0.15;
            const auto at = static_cast<size_t>((kSongFirstBeat + half * 30 / kSongBpm) * rate);
            for (size_t i = 0; i < rate * 3 / 100 && at + i < pcm.size() / 2; ++i) {
                const double t = static_cast<double>(i) / rate;
                noise = noise * 1664525u + 1013904223u;
                const double hiss = static_cast<double>(noise >> 8) / (1 << 23) - 1;
                const double v = level * std::exp(-t / 0.006) * (0.6 * hiss + 0.4 * std::sin(2 * M_PI * 1800 * t));
                pcm[2 * (at + i)] = pcm[2 * (at + i) + 1] = static_cast<int16_t>(v * 32767);
            }
        }
        fs::create_directories(path.parent_path());
        engine::test::WriteFile(path.string(), engine::test::EncodeMp3(pcm, rate, 2));
    }
    static void WriteBytes(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // The browser opened and started, showing `folder` when one is given.
    FileSelector* OpenBrowser(const fs::path& folder = {}) {
        if (!folder.empty()) engine::Prefs::SetString(FileSelector::kCurrentFolderKey, folder.string());
        Util::ShowPopUp("FileSelector");
        Frame();
        return FileSelector::instance;
    }
    // The rows shown, by the name of their folder or file.
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (FileSelectorItem* row : FileSelector::instance->rows()) titles.push_back(row->gameObject()->name);
        return titles;
    }
    FileSelectorItem* RowTitled(const std::string& title) const {
        for (FileSelectorItem* row : FileSelector::instance->rows())
            if (row->gameObject()->name == title) return row;
        return nullptr;
    }
    // The file `name` in `folder` chosen in a newly opened browser, confirmed and its import waited
    // for; the browser (still open when the import failed), or null with a failure when no row shows it.
    FileSelector* ImportFile(const fs::path& folder, const std::string& name) {
        FileSelector* browser = OpenBrowser(folder);
        FileSelectorItem* row = RowTitled(name);
        if (!row) {
            ADD_FAILURE() << "no row " << name;
            return nullptr;
        }
        row->Item_Click();
        browser->Confirm_Yes();
        WaitForImport();
        return browser;
    }
    // Frames, with real time between them for the worker, until the import has ended.
    static void WaitForImport() {
        for (int i = 0; i < 5000 && FileSelector::instance && FileSelector::instance->importing(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Frame(60);  // the success text's half second, and the closing
    }
    static std::string MessageText() {
        return MessagePopup::instance && MessagePopup::instance->message ? MessagePopup::instance->message->text : "";
    }

  private:
    void Keep(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        savedEnv_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        ::setenv(name, value.c_str(), 1);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnv_;
    std::vector<std::string> savedMedia_;
};
