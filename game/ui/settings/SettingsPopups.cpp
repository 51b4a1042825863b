/*
 * Builds the language and audio-sync popups in code. Each builder makes the common frame, adds the
 * popup component to its root, creates the widgets, gives the component pointers to those it works
 * with and returns the root. The audio-sync buttons are bound here, while the language buttons are
 * only created and named, and LanguageSelection binds them when it starts. Both popups are
 * destroyed on closing, so the handlers bound here check that the popup still exists.
 */
#include "game/ui/settings/SettingsPopups.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/render/GeneratedTextures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/LocalizationManager.h"
#include "game/ui/settings/AudioSyncPopup.h"
#include "game/ui/settings/LanguageSelection.h"
#include "game/ui/shell/PopupLayout.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using L = PopupLayout;

namespace {

constexpr const char* kIconGlobe = "\xEF\x82\xAC";  // U+F0AC globe
constexpr const char* kIconMusic = "\xEF\x80\x81";  // U+F001 music note

// One of three buttons side by side: its label shrinks to fit rather than break a word.
engine::Button* RowPill(const char* name, Transform* row, float x, engine::Color fill, const char* text,
                        const char* key) {
    // At -200, 0 and 200 with a width of 190, the three buttons leave gaps of 10 and fit the
    // 600-wide row.
    engine::Button* button = L::Pill(name, row, {0.5f, 0.5f}, {x, 0}, {190, 88}, fill, text, key);
    // Relies on the pill having a "Text" child that holds a Text component.
    button->gameObject()->transform().Find("Text")->gameObject()->GetComponent<engine::Text>()->wrap = false;
    return button;
}

// The handler is a plain function pointer, so only lambdas without captures fit, and the popup
// reaches them as the argument. T can't be deduced from a lambda, which is why callers write it
// out; a base such as PopupUI will do when only its methods are needed.
template <typename T>
void OnClick(engine::Button* button, engine::Ref<T> self, void (*op)(T&)) {
    button->onClick.AddListener([self, op] {
        if (self) op(*self.get());
    });
}

// One button per language column of the table, named by the column title, with a hidden "Active" mark.
void LanguageButtons(Transform* container) {
    const std::vector<std::string> none;
    const auto& list = LocalizationManager::instance ? LocalizationManager::instance->supportedList : none;
    float y = 0;
    for (const std::string& language : list) {
        // The default key's entry gets no button but still counts in the index. With the list Key,
        // English, French and the default key "Key", the buttons are entries 1 and 2, and
        // LanguageSelection finds no button for 0 and passes over it.
        if (language == (LocalizationManager::instance ? LocalizationManager::instance->defaultKey : "Key"))
            continue;
        // Placed by its centre, a button 84 high at -48 starts 6 below the container's top, and
        // the step of 100 leaves gaps of 16. The fifth ends at 448 + 42 = 490, so five languages
        // fill the container's 500.
        engine::Button* button = L::Pill(language, container, {0.5f, 1.0f}, {0, y - 48}, {460, 84}, L::kMuted,
                                         LanguageSelection::OwnName(language));
        GameObject* mark = L::Child("Active", &button->gameObject()->transform(), {1.0f, 0.5f}, {-50, 0}, {50, 50});
        L::Icon(mark, L::kIconCheck, 34, L::kMint);
        mark->SetActive(false);
        y -= 100;
    }
}

GameObject* BuildLanguageSelection(Transform* parent) {
    L::Frame f = L::Build("LanguageSelection", parent, {600, 780}, kIconGlobe, L::kSky, "Choose your language",
                          "CHOOSE_LANGUAGE");
    auto* popup = f.root->AddComponent<LanguageSelection>();
    popup->bg = f.backdrop;
    popup->animate = PopUpAnimate::SLIDEDOWN;
    popup->destroyOnClose = true;
    Transform* w = &f.window->transform();
    GameObject* container = L::Child("Languages", w, {0.5f, 1.0f}, {0, -430}, {480, 500});
    LanguageButtons(&container->transform());
    popup->langContainer = &container->transform();
    popup->langText = L::Label("LangText", w, {0.5f, 0.0f}, {0, 60}, {500, 50}, "", 30, false, L::kGold);
    OnClick<PopupUI>(L::CloseCross(w), engine::Ref<PopupUI>(popup), [](PopupUI& p) { p.Close(); });
    return f.root;
}

GameObject* BuildAudioSync(Transform* parent) {
    L::Frame f = L::Build("AudioSync", parent, {640, 900}, kIconMusic, L::kSky, "Audio sync", "AUDIO_SYNC");
    auto* popup = f.root->AddComponent<AudioSyncPopup>();
    popup->bg = f.backdrop;
    popup->animate = PopUpAnimate::FADEIN;
    popup->destroyOnClose = true;
    popup->clicks = f.root->AddComponent<engine::AudioSource>();
    Transform* w = &f.window->transform();
    popup->help = L::Label("Help", w, {0.5f, 1.0f}, {0, -222}, {560, 116}, "", 30, false, L::kSoftInk);
    GameObject* markObject = L::Child("Mark", w, {0.5f, 0.5f}, {0, 60}, {150, 150});
    popup->mark = markObject->AddComponent<engine::Image>();
    popup->mark->sprite = engine::GeneratedTextures::CircleSprite(128);
    popup->mark->color = L::kGold;
    // The mark is only there to be watched, so it takes no pointer hits.
    popup->mark->raycastTarget = false;
    popup->status = L::Label("Status", w, {0.5f, 0.0f}, {0, 270}, {560, 110}, "", 34, true, L::kInk);
    engine::Ref<AudioSyncPopup> self(popup);

    // This row has the same place and size as VisualButtons below, so the two would overlap if
    // shown together; the popup is given both so that it can switch between them.
    GameObject* results = L::Child("ResultButtons", w, {0.5f, 0.0f}, {0, 140}, {600, 100});
    Transform* r = &results->transform();
    engine::Button* accept = RowPill("AcceptBtn", r, -200, L::kMint, "Accept", "ACCEPT");
    OnClick<AudioSyncPopup>(accept, self, [](AudioSyncPopup& p) { p.Accept(); });
    OnClick<AudioSyncPopup>(RowPill("RetryBtn", r, 0, L::kSky, "Retry", "RETRY"), self,
                            [](AudioSyncPopup& p) { p.Retry(); });
    OnClick<AudioSyncPopup>(
        RowPill("ResetBtn", r, 200, L::kMuted, "Reset to 0", "RESET_TO_ZERO"), self,
        [](AudioSyncPopup& p) { p.ResetToZero(); });
    popup->resultButtons = results;
    // Handed over apart from its row, so that Accept can be shown or hidden without Retry and
    // Reset.
    popup->acceptButton = accept->gameObject();

    GameObject* visual = L::Child("VisualButtons", w, {0.5f, 0.0f}, {0, 140}, {600, 100});
    Transform* v = &visual->transform();
    // Earlier passes a negative step and Later a positive one, each 0.01 s: three presses of Later
    // and one of Earlier add up to +0.02 s.
    OnClick<AudioSyncPopup>(
        RowPill("EarlierBtn", v, -200, L::kSky, "Earlier", "SYNC_EARLIER"), self,
        [](AudioSyncPopup& p) { p.ShiftVisual(-AudioSyncPopup::kVisualStep); });
    OnClick<AudioSyncPopup>(
        RowPill("LaterBtn", v, 0, L::kSky, "Later", "SYNC_LATER"), self,
        [](AudioSyncPopup& p) { p.ShiftVisual(AudioSyncPopup::kVisualStep); });
    OnClick<AudioSyncPopup>(RowPill("DoneBtn", v, 200, L::kMint, "Done", "DONE"), self,
                            [](AudioSyncPopup& p) { p.Done(); });
    popup->visualButtons = visual;
    OnClick<AudioSyncPopup>(L::CloseCross(w), self, [](AudioSyncPopup& p) { p.Close(); });
    return f.root;
}

}  // namespace

void SettingsPopups::Register() {
    // Both names are also the strings SettingList passes to Util::ShowPopUp, so a change here must
    // be made there too.
    engine::Prefabs::Register("LanguageSelection", BuildLanguageSelection);
    engine::Prefabs::Register("AudioSync", BuildAudioSync);
}
