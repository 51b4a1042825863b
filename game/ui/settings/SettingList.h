#pragma once
// The settings tab of the home screen: music and sound switches (each with an "Off" mark and a
// "Text" caption), the language in use, "V" + the app's version, and buttons to rate the game,
// remove adverts, choose the language, calibrate the audio sync and show the credits.
#include <functional>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class SettingList : public engine::Component {
  public:
    static inline SettingList* instance = nullptr;  // the tab, set when created

    /* SCENE FIELDS */
    engine::Image* sound = nullptr;  // the switch buttons; children "Off" and "Text"
    engine::Image* music = nullptr;
    engine::Text* langText = nullptr;     // the language in use
    engine::Text* versionText = nullptr;  // "V" + the app's version
    std::function<void()> showHome;       // back to the home tab (the home screen sets it)

    /* SWITCHES */
    void DisplayMusicButton();
    void DisplaySoundButton();
    void MusicToggle();  // also stops or starts the home music
    void SoundToggle();

    /* BUTTONS */
    void RateUs();
    void ShowAdsPurchase();  // "Button_Remove_Ads"; the offer unless adverts are removed already
    void ShowLanguageSelection();
    void ShowAudioSync();
    void ShowCredit();
    void LanguageHasChanged();  // langText = the language chosen (or in use when none is)
    void Close();               // the tab hidden, back to the home tab; also the back key's step

    /* LIFECYCLE */
    void Awake() override;
    void Start() override;      // room for the banner, both switches, the version
    void OnEnable() override;   // follows language changes; shows the language
    void OnDisable() override;
    void OnDestroy() override;

    static constexpr const char* kAdsPurchase = "AdsPurchase";  // the remove-ads offer's popup

  private:
    static void DisplaySwitch(engine::Image* button, bool on);
    int languageSubscription_ = 0;
};
