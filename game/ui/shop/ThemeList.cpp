#include "game/ui/shop/ThemeList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/audio/SoundManager.h"
#include "game/data/CONFIG_STRING.h"
#include "game/data/CoreData.h"
#include "game/data/RemoteVariables.h"
#include "game/services/AdRewardReceivers.h"
#include "game/ui/shop/ThemeItem.h"

namespace {

engine::RectTransform* RectOf(const ThemeItem* card) {
    return card->gameObject()->GetComponent<engine::RectTransform>();
}

float WorldX(const engine::Component* c) { return c->transform().position().x; }

}  // namespace

void ThemeList::Awake() {
    instance = this;
    const int first = RemoteVariables::DefaultTheme;
    float x = kSpacing;
    for (int i = 0; i < static_cast<int>(bttn.size()); ++i) {
        engine::RectTransform* rect = RectOf(bttn[i]);
        if (i == first) {
            rect->SetAnchoredPositionX(0);
            bttn[i]->transform().SetSiblingIndex(0);
        } else {
            rect->SetAnchoredPositionX(x);
            x += kSpacing;
        }
    }
    std::stable_sort(bttn.begin(), bttn.end(),
                     [](ThemeItem* a, ThemeItem* b) { return RectOf(a)->anchoredPosition().x < RectOf(b)->anchoredPosition().x; });
    distance.assign(bttn.size(), 0.0f);
    Measure();
}

void ThemeList::Measure() {
    if (bttn.size() < 2) return;
    bttnDistance_ = static_cast<int>(RectOf(bttn[1])->anchoredPosition().x - RectOf(bttn[0])->anchoredPosition().x);
    RectOf(bttn[1])->EnsureLayout();
    realDistance_ = WorldX(bttn[1]) - WorldX(bttn[0]);
}

void ThemeList::Start() {
    const int selected = CoreData::GetSelectedTheme();
    for (int i = 0; i < static_cast<int>(bttn.size()); ++i)
        if (bttn[i]->id == selected) SetSelectedItem(i, false);
}

void ThemeList::OnEnable() {
    // A tap on the chosen card stops the carousel; it moves again each time the page is shown.
    allowScroll_ = true;
    if (scrollRect) scrollRect->SetEnabled(true);
    AdRewardReceivers::themeListUnlock = [] {
        if (instance) instance->UnlockTheme();
    };
}

void ThemeList::OnDisable() {
    AdRewardReceivers::themeListUnlock = nullptr;
    // A drag cut short by the page closing (the back key mid-drag) ends here: its release never
    // comes, and the strip would stay between two cards. Shown again, it snaps to the nearest one.
    dragging_ = false;
}

void ThemeList::OnDestroy() {
    if (instance == this) instance = nullptr;
}

int ThemeList::IndexOf(const ThemeItem& card) const {
    auto it = std::find(bttn.begin(), bttn.end(), &card);
    return it == bttn.end() ? -1 : static_cast<int>(it - bttn.begin());
}

float ThemeList::stripX() const { return panel ? panel->anchoredPosition().x : 0; }

void ThemeList::SetStripX(float x) {
    if (panel) panel->SetAnchoredPositionX(x);
}

void ThemeList::Update() {
    if (!allowScroll_ || bttn.empty() || !center) return;
    const float centre = center->transform().position().x;
    for (size_t i = 0; i < bttn.size(); ++i) {
        distance[i] = std::abs(centre - WorldX(bttn[i]));
        if (distance[i] <= distance[minButtonNum_]) minButtonNum_ = static_cast<int>(i);
    }
    float x = stripX();
    if (!dragging_) {
        const float target = -static_cast<float>(bttnDistance_) * minButtonNum_;
        x += (target - x) * std::clamp(10 * engine::Time::deltaTime(), 0.0f, 1.0f);
        SetStripX(x);
    }
    if (lookedOnce_ && x == previewAnchored_) return;
    // The first time every card takes its look; after that the nearest one and its neighbours.
    const int from = lookedOnce_ ? minButtonNum_ - 1 : 0;
    const int to = lookedOnce_ ? minButtonNum_ + 1 : static_cast<int>(bttn.size()) - 1;
    for (int i = from; i <= to; ++i) UpdateLooks(i);
    previewAnchored_ = x;
    lookedOnce_ = true;
}

void ThemeList::UpdateLooks(int i) {
    if (i < 0 || i >= static_cast<int>(bttn.size())) return;
    if (realDistance_ == 0) {
        Measure();
        return;
    }
    const float d = distance[i];
    const float scale = std::max(1 - d / realDistance_ / 3, 0.0f);
    bttn[i]->transform().SetLocalScale({scale, scale, 1});
    bttn[i]->SetColor(std::clamp(1 - d / realDistance_, 0.0f, 1.0f));
}

void ThemeList::SetSelectedItem(int num, bool effect) {
    if (num < 0 || num >= static_cast<int>(bttn.size())) {
        dragging_ = false;
        return;
    }
    minButtonNum_ = num;
    MoveToBttn(-static_cast<float>(num) * bttnDistance_, effect ? clickSpeed_ : 0);
}

void ThemeList::MoveToBttn(float x, float time) {
    if (!allowScroll_) return;
    StopRoutine(moving_);
    moving_ = 0;
    if (time <= 0)
        SetStripX(x);
    else
        moving_ = StartRoutine(Move(stripX(), x, time));
}

engine::Routine ThemeList::Move(float from, float to, float time) {
    for (float t = 0; t < time; t += engine::Time::deltaTime()) {
        const float k = t / time;
        SetStripX(from + (to - from) * k * k * (3 - 2 * k));
        co_await engine::NextFrame();
    }
    SetStripX(to);
}

void ThemeList::StartDrag() {
    StopRoutine(moving_);
    moving_ = 0;
    dragging_ = true;
    startDragAnchored_ = stripX();
    startDragTime_ = engine::Time::time();
}

void ThemeList::EndDrag() {
    // The drag ends whatever follows: a flick's move, or the snapping back to the nearest card.
    dragging_ = false;
    const float moved = stripX() - startDragAnchored_;
    const float m = std::abs(moved);
    const bool quick = engine::Time::time() - startDragTime_ < kFlickSeconds;
    if (m > 1 && quick && m < static_cast<float>(bttnDistance_ / 2))
        SetSelectedItem(moved > 0 ? minButtonNum_ - 1 : minButtonNum_ + 1, true);
}

void ThemeList::MapClicked(int num) {
    if (!allowScroll_ || num < 0 || num >= static_cast<int>(bttn.size())) return;
    if (num != minButtonNum_) {
        SetSelectedItem(num, true);
        return;
    }
    if (bttn[num]->status == THEME_STATUS::LOCKED) return;
    allowScroll_ = false;
    if (scrollRect) scrollRect->SetEnabled(false);
}

void ThemeList::NextBtn() {
    if (minButtonNum_ + 1 < static_cast<int>(bttn.size()))
        SetSelectedItem(minButtonNum_ + 1, true);
    else
        MoveToBttn(-static_cast<float>(bttnDistance_) * (minButtonNum_ + 0.25f), clickSpeed_);
}

void ThemeList::PrevBtn() {
    if (minButtonNum_ > 0)
        SetSelectedItem(minButtonNum_ - 1, true);
    else
        MoveToBttn(static_cast<float>(bttnDistance_) * 0.25f, clickSpeed_);
}

void ThemeList::Close() {
    gameObject()->SetActive(false);
    if (SoundManager::instance) SoundManager::instance->PlayGameButton();
    if (showHome) showHome();
}

void ThemeList::UnSelectTheme() {
    const int selected = CoreData::GetSelectedTheme();
    for (ThemeItem* card : bttn)
        if (card->id == selected) card->ShowSelected(false);
}

void ThemeList::UnlockTheme() {
    if (minButtonNum_ < 0 || minButtonNum_ >= static_cast<int>(bttn.size())) return;
    ThemeItem& card = *bttn[minButtonNum_];
    card.UnlockTheme();
    ChooseTheme(card);
}

// A theme the player picks is the theme list's selection and also the current song's theme, so
// the next run of that song (the home screen's Play) is played in it.
void ThemeList::ChooseTheme(ThemeItem& card) {
    card.SelectTheme(true);
    if (!CoreData::instance) return;
    const std::string song = CoreData::instance->GetCurrentSong().path;
    if (!song.empty()) engine::Prefs::SetInt(song + CONFIG_STRING::SelectedTheme, card.id);
}
