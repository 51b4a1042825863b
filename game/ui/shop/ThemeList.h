#pragma once
// The theme page of the home screen: a horizontal carousel of theme cards. The nearest card snaps to
// the centre; cards shrink and fade with their distance from it. A quick short flick moves one card,
// a tap centres a card, and the next and previous buttons step along (past the last card they
// overshoot a quarter spacing and the snapping brings the strip back). The default theme's card
// comes first.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace engine

class ThemeItem;

class ThemeList : public engine::Component {
  public:
    static inline ThemeList* instance = nullptr;
    static constexpr float kSpacing = 260;       // strip units between two cards as laid out
    static constexpr float kFlickSeconds = 0.3f;  // a drag shorter than this may be a flick

    /* SCENE FIELDS */
    engine::RectTransform* panel = nullptr;  // the strip of cards: its anchored x is the position
    engine::ScrollRect* scrollRect = nullptr;
    std::vector<ThemeItem*> bttn;             // the cards, sorted by position once created
    engine::GameObject* center = nullptr;     // the centre mark
    std::vector<float> distance;              // each card's distance from the centre this frame
    std::function<void()> showHome;           // what Close and a tap on the chosen card lead to

    /* BOUND IN THE SCENE */
    void StartDrag();
    void EndDrag();
    void MapClicked(int num);  // tap on card num
    void NextBtn();
    void PrevBtn();
    void Close();
    void UnlockTheme();    // after a watched video: the centred card unlocked and chosen
    void UnSelectTheme();  // the selected theme's card loses its mark

    /* OPERATIONS */
    void SetSelectedItem(int num, bool effect);  // centre card num (over clickSpeed with effect)
    void MoveToBttn(float x, float time);        // the strip to x, at once or along a smoothstep
    static void ChooseTheme(ThemeItem& card);    // what a player's choice does: select, and for the current song

    /* STATE */
    int minButtonNum() const { return minButtonNum_; }
    int bttnDistance() const { return bttnDistance_; }
    bool allowScroll() const { return allowScroll_; }
    bool dragging() const { return dragging_; }
    float stripX() const;
    int IndexOf(const ThemeItem& card) const;  // its place in bttn, -1 when not a card of this list

    /* LIFECYCLE */
    void Awake() override;  // lays the cards out, default theme first, and measures the spacing
    void Start() override;  // centres the selected theme's card
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

  private:
    void Measure();
    void UpdateLooks(int i);
    void SetStripX(float x);
    engine::Routine Move(float from, float to, float time);
    bool dragging_ = false;
    int bttnDistance_ = 0;
    int minButtonNum_ = 0;
    float clickSpeed_ = 0.4f;
    float startDragAnchored_ = 0, startDragTime_ = 0;
    float realDistance_ = 0;
    float previewAnchored_ = -1;
    bool lookedOnce_ = false;
    bool allowScroll_ = true;
    engine::RoutineHandle moving_ = 0;
};
