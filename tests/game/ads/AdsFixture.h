#pragma once
// The advert manager on a simulated advert network whose consent lives in a file of the test's own,
// with message popups and the blocking overlay recorded instead of shown.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/services/SimulatedAdvertNetwork.h"
#include "engine/storage/EncryptedPrefs.h"
#include "game/data/Configuration.h"
#include "game/data/CoreData.h"
#include "game/data/IMessagePopup.h"
#include "game/data/Util.h"
#include "game/services/AdRewardReceivers.h"
#include "game/services/AdsManager.h"
#include "game/services/IBlockingOverlay.h"
#include "tests/game/GameFixture.h"

// Stands in for the message popup: every message shown is kept, in order.
class RecordedMessage : public engine::Component, public IMessagePopup {
  public:
    static inline std::vector<std::string> shown;
    void Set(const std::string& msg, int /*setFunc*/) override { shown.push_back(msg); }
};

class RecordedOverlay : public IBlockingOverlay {
  public:
    bool visible = false;
    int shows = 0;
    void ShowOverlay() override {
        visible = true;
        ++shows;
    }
    void HideOverlay() override { visible = false; }
};

class AdsTest : public GameTest {
  protected:
    std::string folder;
    engine::SimulatedAdvertNetwork* ads = nullptr;
    RecordedOverlay overlay;
    Configuration* config = nullptr;
    CoreData* core = nullptr;

    void SetUp() override {
        GameTest::SetUp();
        folder = std::string(VELMORA_BINARY_DIR) + "/ads-test-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        InstallNetwork();
        engine::EncryptedPrefs::Close();
        engine::EncryptedPrefs::DeleteKey(AdsManager::kRemoveAdsKey);
        RecordedMessage::shown.clear();
        AdRewardReceivers::Clear();
        IBlockingOverlay::SetCurrent(&overlay);

        ApplyDefaultTunables();
        RemoteVariables::AdsTime = 60;
        engine::Prefabs::Register("MessagePopup", [](engine::Transform* parent) {
            auto* popup = engine::GameObject::Create("MessagePopup", parent);
            popup->AddComponent<RecordedMessage>();
            return popup;
        });
        Rebuild();
    }
    // An empty world with the settings, the progress store and a popup parent, at time 0.
    void Rebuild() {
        engine::World::Clear();
        engine::Time::Reset();
        config = engine::GameObject::Create("Configuration")->AddComponent<Configuration>();
        core = engine::GameObject::Create("CoreData")->AddComponent<CoreData>();
        core->achievementList = AchievementObj::DefaultList();
        engine::Transform* popups = &engine::GameObject::Create("Popups")->transform();
        Util::popupParent = [popups] { return popups; };
    }
    void TearDown() override {
        Util::popupParent = nullptr;
        IBlockingOverlay::SetCurrent(nullptr);
        AdRewardReceivers::Clear();
        GameTest::TearDown();
        engine::EncryptedPrefs::Close();
        std::filesystem::remove_all(folder);
    }

    // A fresh network reading the same consent file, as after a restart.
    void InstallNetwork() {
        auto network = std::make_unique<engine::SimulatedAdvertNetwork>(folder + "/consent.json");
        ads = network.get();
        engine::Services::Install(std::move(network));
    }
    AdsManager* CreateManager() {
        auto* manager = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        Frame();  // Start
        return manager;
    }
    static const std::vector<std::string>& messages() { return RecordedMessage::shown; }
};
