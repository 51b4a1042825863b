#pragma once
// Builds the settings tab under a panel of the home screen: a card with the title, the music and
// sound rows with their switches, the language row, the audio-sync, rate, remove-ads and credits
// buttons, the version and a close cross, all bound to a SettingList added to the panel itself
// (the tab), so that closing the list hides the tab.
namespace engine {
class RectTransform;
}
class SettingList;

class SettingListLayout {
  public:
    static SettingList* Build(engine::RectTransform& panel);
};
