#pragma once
// The "Tap tempo" control of an own song's details: it plays the song from its start and the player
// taps the pad along with the beat; after eight taps or more it shows the corrected tempo, and Save
// stores the corrected tempo and first beat with the song. Each tap is the music position of the
// frame of the press, on the run's own clock (the position less the tuned latency), so the stored
// grid is the one the player tapped. Leaving stops the song and gives the home music back.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "game/content/Item.h"
#include "game/import/TapTempo.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

class TapTempoPanel : public engine::Component, public engine::IPointerDownHandler {
  public:
    /* LAYOUT FIELDS */
    engine::GameObject* startButton = nullptr;  // "Tap tempo": starts the song and the tapping
    engine::Text* hint = nullptr;               // what to do, then how many taps are missing
    engine::Text* result = nullptr;             // the tapped tempo
    engine::GameObject* saveButton = nullptr;

    static TapTempoPanel* Build(engine::Transform* window, float y);  // the control, centred at y

    /* OPERATIONS */
    void SetSong(const Item& item);
    void Begin();           // the song plays from its start; taps count from now
    void Tap();             // one beat heard now
    void Save();            // the corrected pair stored with the song
    int taps() const { return tapTempo_.taps(); }

    /* EVENTS AND LIFECYCLE */
    void OnPointerDown(engine::PointerEventData& data) override;  // a press on the pad (this object) taps
    void OnDisable() override;

  private:
    void ShowState();
    Item song_;
    TapTempo tapTempo_;
    bool tapping_ = false;
};
