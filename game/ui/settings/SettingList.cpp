/*
 * Carries out the presses of the settings tab and keeps its texts and switches in step with the
 * configuration. A toggle changes the setting first and then redraws its switch from what the
 * configuration reports, so the display keeps no state of its own. The tab follows language
 * changes only while enabled, and enabling it redraws the language and both switches to catch up
 * with changes it did not hear. The remaining buttons mostly open popups by name.
 */
#include "game/ui/settings/SettingList.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/GroundMusic.h"
#include "game/audio/SoundManager.h"
#include "game/content/LocalizationManager.h"
#include "game/data/Configuration.h"
#include "game/data/Util.h"
#include "game/services/AnalyticHelper.h"

namespace {

void ButtonSound() {
    if (SoundManager::instance) SoundManager::instance->PlayGameButton();
}

engine::GameObject* ChildOf(engine::Image* button, const char* name) {
    if (!button) return nullptr;
    engine::Transform* child = button->gameObject()->transform().Find(name);
    return child ? child->gameObject() : nullptr;
}

}  // namespace

void SettingList::Awake() { instance = this; }

void SettingList::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SettingList::Start() {
    Util::UpdateBannerContent(gameObject()->transform());
    DisplayMusicButton();
    DisplaySoundButton();
    if (versionText) versionText->text = "V" + engine::Application::version();
}

void SettingList::OnEnable() {
    // The switches' captions are texts of the table too.
    languageSubscription_ = LocalizationManager::add_OnLanguageChange([this] {
        LanguageHasChanged();
        DisplayMusicButton();
        DisplaySoundButton();
    });
    LanguageHasChanged();
    DisplayMusicButton();
    DisplaySoundButton();
}

void SettingList::OnDisable() {
    // The handler holds a bare this, so it must be taken off before the tab can go away; OnEnable
    // subscribes again.
    LocalizationManager::remove_OnLanguageChange(languageSubscription_);
    languageSubscription_ = 0;
}

// While on, the button's own image shows and its "Off" child is hidden; while off, the two swap. A
// missing button or child is skipped.
void SettingList::DisplaySwitch(engine::Image* button, bool on) {
    if (!button) return;
    button->SetEnabled(on);
    if (engine::GameObject* off = ChildOf(button, "Off")) off->SetActive(!on);
    if (engine::GameObject* caption = ChildOf(button, "Text"))
        if (auto* text = caption->GetComponent<engine::Text>()) text->text = LocalizationManager::Get(on ? "ON" : "OFF");
}

void SettingList::DisplayMusicButton() {
    // Without a configuration the switch shows on.
    DisplaySwitch(music, !Configuration::instance || Configuration::instance->MusicIsOn());
}

void SettingList::DisplaySoundButton() {
    DisplaySwitch(sound, !Configuration::instance || Configuration::instance->SoundIsOn());
}

void SettingList::MusicToggle() {
    ButtonSound();
    Configuration* config = Configuration::instance;
    if (!config) return;
    if (config->MusicIsOn()) {
        config->SetMusicOff();
        if (GroundMusic::instance) GroundMusic::instance->StopMusic(false);
    } else {
        config->SetMusicOn();
        if (GroundMusic::instance) GroundMusic::instance->PlayMusic();
    }
    DisplayMusicButton();
}

void SettingList::SoundToggle() {
    // Comes before the setting changes, so the press that turns sound off still asks for its click
    // under the old setting.
    ButtonSound();
    Configuration* config = Configuration::instance;
    if (!config) return;
    if (config->SoundIsOn())
        config->SetSoundOff();
    else
        config->SetSoundOn();
    DisplaySoundButton();
}

void SettingList::RateUs() { Util::RateUs(); }

void SettingList::ShowAdsPurchase() {
    // Looks for the popup's name with a suffix, "AdsPurchase(Clone)". An offer already on screen
    // ends the press before it is reported; once adverts are removed the press is still reported,
    // but makes no sound and opens nothing.
    engine::GameObject* open = engine::GameObject::Find(std::string(kAdsPurchase) + "(Clone)");
    if (open && open->activeInHierarchy()) return;
    AnalyticHelper::ButtonClick(FIRE_EVENT::Button_Remove_Ads);
    if (Configuration::instance && Configuration::instance->isNoAds) return;
    ButtonSound();
    Util::ShowPopUp(kAdsPurchase);
}

void SettingList::ShowLanguageSelection() {
    ButtonSound();
    Util::ShowPopUp("LanguageSelection");
}

void SettingList::ShowAudioSync() {
    ButtonSound();
    Util::ShowPopUp("AudioSync");
}

void SettingList::ShowCredit() {
    ButtonSound();
    Util::ShowPopUp("Credit");
}

void SettingList::LanguageHasChanged() {
    if (!langText) return;
    auto id = Configuration::GetLanguageID();
    // An empty id counts as no choice, just like a missing one.
    langText->text = id && !id->empty() ? *id : LocalizationManager::Get("Key");
}

void SettingList::Close() {
    gameObject()->SetActive(false);
    ButtonSound();
    // Calling an empty std::function throws, so the tab can also be closed when no home screen has
    // set this.
    if (showHome) showHome();
}
