#pragma once
// The scene fader's own UI layer, built into the start-up scene: a full-screen black fade image, the
// "loading" caption, the download progress card (bar and percentage) and the plain blocking overlay,
// on a canvas in front of every screen and behind the advert and purchase cards.
class SceneFader;

class SceneFaderLayout {
  public:
    static constexpr int kSortOrder = 1000;  // in front of the screens and the consent dialog
    static SceneFader* Build();              // the fader's object with its canvas, hidden
};
