/*
 * Lays out the settings card from top to bottom and wires it to its logic. The widgets are made
 * first, then a SettingList is added to the panel and given the ones it must update, and last each
 * button is bound to one of its methods. Row heights are measured from the card's top edge, so
 * they grow more negative going down, 100 per row; a label and its switch share the same height.
 */
#include "game/ui/settings/SettingListLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/settings/SettingList.h"
#include "game/ui/shell/PopupLayout.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using L = PopupLayout;

namespace {

// Half of this is 280, and the rows above the wide buttons keep to the same edges when placed by
// their centres: labels start at -110 - 340 / 2 = -280 and switches end at 190 + 180 / 2 = 280.
// Changing the width means changing those numbers too.
constexpr float kRowWidth = 560;

// A row label on the left of the card at height y (from the card's top).
void RowLabel(Transform* card, const char* name, float y, const std::string& text, const std::string& key) {
    engine::Text* label = L::Label(name, card, {0.5f, 1.0f}, {-110, y}, {340, 70}, text, 36, true, L::kInk, key);
    label->alignment = engine::TextAnchor::MiddleLeft;
}

// A switch on the right of a row: a mint pill (shown while on) with its "Off" mark and caption.
engine::Image* Switch(Transform* card, const char* name, float y) {
    // SettingList finds the children "Off" and "Text" of this object by name, so those names must
    // stay as they are.
    GameObject* object = L::Child(name, card, {0.5f, 1.0f}, {190, y}, {180, 72});
    engine::Image* image = L::Rounded(object, L::kMint, 36);
    // While off the pill's own image is disabled: the mark takes the taps for the button then.
    GameObject* off = L::Child("Off", &object->transform(), {0.5f, 0.5f}, {0, 0}, {180, 72});
    L::Rounded(off, L::kMuted, 36);
    L::Label("Text", &object->transform(), {0.5f, 0.5f}, {0, 0}, {160, 56}, "On", 30, true, Color::White());
    object->AddComponent<engine::Button>();
    return image;
}

engine::Button* Wide(Transform* card, const char* name, float y, Color fill, const std::string& text,
                     const std::string& key) {
    return L::Pill(name, card, {0.5f, 1.0f}, {0, y}, {kRowWidth, 88}, fill, text, key);
}

}  // namespace

SettingList* SettingListLayout::Build(engine::RectTransform& panel) {
    GameObject* root = panel.gameObject();  // the tab itself: closing the list hides the tab
    GameObject* cardObject = L::Child("Card", &root->transform(), {0.5f, 0.5f}, {0, 0}, {640, 980});
    L::Rounded(cardObject, L::kCard, 28);
    Transform* card = &cardObject->transform();
    L::Label("Title", card, {0.5f, 1.0f}, {0, -60}, {520, 70}, "Settings", 44, true, L::kInk, "SETTINGS");

    RowLabel(card, "MusicLabel", -160, "Music", "MUSIC");
    engine::Image* music = Switch(card, "MusicBtn", -160);
    RowLabel(card, "SoundLabel", -260, "Sound", "SOUND");
    engine::Image* sound = Switch(card, "SoundBtn", -260);
    RowLabel(card, "LanguageLabel", -360, "Language", "LANGUAGE");
    engine::Text* lang = L::Label("LangText", card, {0.5f, 1.0f}, {190, -360}, {240, 60}, "", 30, false, L::kGold);

    engine::Button* language = Wide(card, "LanguageBtn", -460, L::kSky, "Choose your language", "CHOOSE_LANGUAGE");
    engine::Button* sync = Wide(card, "AudioSyncBtn", -560, L::kSky, "Audio sync", "AUDIO_SYNC");
    engine::Button* rate = Wide(card, "RateBtn", -660, L::kMuted, "Rate the game", "RATE_GAME");
    engine::Button* ads = Wide(card, "RemoveAdsBtn", -760, L::kPink, "Remove ads", "REMOVE_ADS");
    engine::Button* credits = Wide(card, "CreditsBtn", -860, L::kMuted, "Credits", "CREDITS");
    // Its centre is 42 above the bottom of the 980-high card, 938 below the top. The last button
    // ends at 860 + 44 = 904 and this line starts at 918, so one more row needs a taller card.
    engine::Text* version = L::Label("Version", card, {0.5f, 0.0f}, {0, 42}, {400, 40}, "V", 26, false, L::kSoftInk);
    engine::Button* close = L::CloseCross(card);

    auto* list = root->AddComponent<SettingList>();
    list->music = music;
    list->sound = sound;
    list->langText = lang;
    list->versionText = version;
    // Must follow the setting of langText, since without it the call returns and writes nothing.
    list->LanguageHasChanged();
    engine::Ref<SettingList> self(list);
    // Takes a method without arguments and calls it through a copied Ref that is checked at each
    // press, so a press after the list is gone does nothing.
    auto bind = [self](engine::Button* button, void (SettingList::*op)()) {
        button->onClick.AddListener([self, op] {
            if (self) (self.get()->*op)();
        });
    };
    // Switch returns the image, which SettingList needs for its display, so the button is fetched
    // from the same object.
    bind(music->gameObject()->GetComponent<engine::Button>(), &SettingList::MusicToggle);
    bind(sound->gameObject()->GetComponent<engine::Button>(), &SettingList::SoundToggle);
    bind(language, &SettingList::ShowLanguageSelection);
    bind(sync, &SettingList::ShowAudioSync);
    bind(rate, &SettingList::RateUs);
    bind(ads, &SettingList::ShowAdsPurchase);
    bind(credits, &SettingList::ShowCredit);
    bind(close, &SettingList::Close);
    return list;
}
