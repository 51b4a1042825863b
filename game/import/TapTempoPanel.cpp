/*
 * Runs a tapping session for one song. Begin replaces the home music with the song, presses arrive
 * through OnPointerDown and are stored in tapTempo_ as music positions, and Save writes the
 * resulting pair to the local song data. ShowState derives the buttons and texts from tapping_ and
 * the stored taps. SetSong has to come before Begin, which plays song_.path, and OnDisable ends
 * the session.
 */
#include "game/import/TapTempoPanel.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/GroundMusic.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SuperpoweredSDK.h"
#include "game/content/RemoteFilesData.h"
#include "game/data/RemoteVariables.h"
#include "game/ui/ingame/InGameLook.h"
#include "game/ui/shell/PopupLayout.h"

using engine::Color;
using L = PopupLayout;

namespace {

const Color kPad{0.137f, 0.129f, 0.259f, 1};

std::string Tempo(float bmp) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f BPM", static_cast<double>(bmp));
    return text;
}

}  // namespace

TapTempoPanel* TapTempoPanel::Build(engine::Transform* window, float y) {
    engine::GameObject* root = L::Child("TapTempo", window, {0.5f, 0.5f}, {0, y}, {520, 250});
    L::Rounded(root, kPad, 28);  // the pad: a press anywhere on it is a tap
    auto* panel = root->AddComponent<TapTempoPanel>();
    L::Icon(L::Child("Icon", &root->transform(), {0.5f, 1}, {0, -42}, {60, 60}), L::kIconHand, 40,
            L::kSoftInk);
    panel->hint = L::Label("Hint", &root->transform(), {0.5f, 0.5f}, {0, 5}, {480, 50},
                           L::Localized("TAP_ALONG", "Tap along with the beat"), 28, false, L::kSoftInk);
    panel->result = L::Label("Result", &root->transform(), {0.5f, 0}, {-95, 50}, {250, 60}, "", 34, true, L::kGold);
    engine::Ref<TapTempoPanel> self(panel);
    engine::Button* save =
        L::Pill("SaveBtn", &root->transform(), {0.5f, 0}, {130, 50}, {200, 72}, L::kMint, "Save", "SAVE");
    save->onClick.AddListener([self] {
        if (self) self->Save();
    });
    panel->saveButton = save->gameObject();
    // On the pad until the tapping starts; presses elsewhere on it count only once the song plays.
    engine::Button* start = InGameLook::IconPill("TapTempoBtn", &root->transform(), {0.5f, 0.5f}, {0, 0}, {360, 84},
                                                 L::kSky, InGameLook::kMusic, "Tap tempo", "TAP_TEMPO");
    start->onClick.AddListener([self] {
        if (self) self->Begin();
    });
    panel->startButton = start->gameObject();
    // Gives the fresh panel its first state: start button shown, save button and hint hidden.
    panel->ShowState();
    return panel;
}

void TapTempoPanel::SetSong(const Item& item) {
    song_ = item;
    ShowState();
}

void TapTempoPanel::Begin() {
    if (SoundManager::instance) SoundManager::instance->PlayGameButton();
    // The home music stops first so that it does not sound together with the song.
    if (GroundMusic* home = GroundMusic::instance) home->StopMusic(false);
    if (SuperpoweredSDK* music = SuperpoweredSDK::instance) {
        music->SetVolume(1);
        music->SetPosition(0, false);
        music->LoadMusic(song_.path, true, true);
    }
    tapTempo_.Clear();
    tapping_ = true;
    ShowState();
}

void TapTempoPanel::Tap() {
    const SuperpoweredSDK* music = SuperpoweredSDK::instance;
    // A press before Begin, or while the song is not yet playing, has no beat to belong to and is
    // ignored.
    if (!tapping_ || !music || !music->IsPlaying()) return;
    // A position of 10.00 s with a latency of 0.08 s is stored as 9.92. Right at the start this
    // can fall below zero, which TapTempo accepts.
    tapTempo_.Tap(static_cast<double>(music->GetPosition()) - RemoteVariables::FixLatency);
    ShowState();
}

void TapTempoPanel::Save() {
    if (SoundManager::instance) SoundManager::instance->PlayGameButton();
    const std::optional<TapTempo::Pair> pair = tapTempo_.Result(song_.bmp, song_.startTime);
    if (!pair) return;
    RemoteFilesData* files = RemoteFilesData::instance;
    // The taps and song_ stay untouched when storing fails, so Save can be pressed again.
    if (!files || !files->UpdateSongLocal(song_.path, pair->bmp, pair->startTime)) return;
    // song_ is the panel's own copy, so it has to follow the stored values; later results are
    // measured against it.
    song_.UpdateBPM(pair->bmp, pair->startTime);
    tapTempo_.Clear();
    ShowState();
    // Must come after ShowState, which blanks the result while tapping goes on without enough
    // taps.
    if (result) result->text = Tempo(song_.bmp);
}

void TapTempoPanel::OnPointerDown(engine::PointerEventData& /*data*/) { Tap(); }

void TapTempoPanel::OnDisable() {
    // Without a session the home music was never stopped here, so there is nothing to give back.
    if (!tapping_) return;
    tapping_ = false;
    if (SuperpoweredSDK* music = SuperpoweredSDK::instance) music->SmoothStop(0.2f);
    if (GroundMusic* home = GroundMusic::instance) home->PlayMusic();
}

void TapTempoPanel::ShowState() {
    if (startButton) startButton->SetActive(!tapping_);
    const std::optional<TapTempo::Pair> pair = tapTempo_.Result(song_.bmp, song_.startTime);
    if (saveButton) saveButton->SetActive(pair.has_value());
    // The tapped tempo if there is one, nothing while taps are still missing, and otherwise the
    // song's own tempo.
    if (result) result->text = pair ? Tempo(pair->bmp) : tapping_ ? "" : Tempo(song_.bmp);
    if (!hint) return;
    hint->gameObject()->SetActive(tapping_);
    // After 5 taps the hint asks for 3 more, after 7 it uses the singular text, and from 8 on it
    // returns to the general one.
    const int missing = TapTempo::kMinTaps - tapTempo_.taps();
    std::string text = L::Localized("TAP_ALONG", "Tap along with the beat");
    if (tapping_ && missing == 1) {
        text = L::Localized("TAP_ONE_MORE", "1 more tap");
    } else if (tapping_ && missing > 0) {
        text = L::Localized("TAP_MORE", "{0} more taps");
        // A translation without the placeholder is shown as it is.
        if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(missing));
    }
    hint->text = text;
}
