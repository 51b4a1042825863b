#pragma once
// The shell's test screen with the generated language table loaded (English), the settings popups
// registered, and the null audio device consuming one frame of samples per frame.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/Audio.h"
#include "game/content/CsvReader.h"
#include "game/content/LocalizationManager.h"
#include "game/ui/settings/SettingsPopups.h"
#include "tests/game/shell/ShellFixture.h"

inline std::string GeneratedTable() {
    std::ifstream in(std::filesystem::path(VELMORA_DEFAULT_CONTENT_DIR) / "localization.csv", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class SettingsTest : public ShellTest {
  protected:
    LocalizationManager* manager = nullptr;

    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(engine::Audio::Init(engine::AudioDeviceKind::Null));
        engine::FrameLoop::AddHook(engine::FramePhase::EndOfFrame, "audio-clock",
                                   [] { engine::Audio::EndFrame(engine::Time::unscaledDeltaTime()); });
        LocalizationManager::languageDataSource = GeneratedTable;
        manager = engine::GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
        Frame(20);  // the table's change notice
        ASSERT_TRUE(manager->localizedText && manager->localizedText->count("AUDIO_SYNC"))
            << "no settings rows in the table of " << VELMORA_DEFAULT_CONTENT_DIR;
        SettingsPopups::Register();
    }
    void TearDown() override {
        LocalizationManager::languageDataSource = nullptr;
        ShellTest::TearDown();
        engine::Audio::Shutdown();
    }
};
