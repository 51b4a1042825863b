/*
 * Keeps one row object per achievement entry and refills the same rows whenever the tab is
 * enabled. Awake creates them hidden; OnEnable then pairs row i with entry i, so Awake has to run
 * first.
 */
#include "game/ui/rewards/Achievements.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundManager.h"
#include "game/data/CoreData.h"
#include "game/data/Util.h"

/* ---- operations ---- */

void Achievements::Close() {
    if (SoundManager::instance) SoundManager::instance->PlayGameButton();
    // The home screen hides the tab's panel as it switches to the home tab.
    if (showHome)
        showHome();
    else
        gameObject()->SetActive(false);
}

/* ---- lifecycle ---- */

void Achievements::Awake() {
    instance = this;
    Util::UpdateBannerContent(transform());
    if (!CoreData::instance || !item || !container) return;
    for (size_t i = 0; i < CoreData::instance->achievementList.size(); ++i) {
        engine::GameObject* row = item(&container->transform());
        row->SetActive(false);
        items.emplace_back(row);
    }
}

void Achievements::OnEnable() {
    if (!CoreData::instance) return;
    auto& list = CoreData::instance->achievementList;
    for (size_t i = 0; i < items.size() && i < list.size(); ++i) {
        engine::GameObject* row = items[i].get();
        if (!row) continue;
        // The row keeps this pointer into the list, so the list must not reallocate while rows are
        // in use.
        if (auto* rowItem = row->GetComponent<AchievementItem>()) rowItem->SetValues(&list[i]);
        row->SetActive(true);
        if (auto* rt = row->GetComponent<engine::RectTransform>())
            rt->SetAnchoredPosition({0, -kRowStep * static_cast<float>(i)});
    }
    // Ten rows give 10 * 103 + 500 = 1530; the extra 500 lets the last row scroll well up from the
    // bottom.
    if (container) container->sizeDelta = {container->sizeDelta.x, kRowStep * static_cast<float>(items.size()) + 500};
}

void Achievements::OnDestroy() {
    // A tab destroyed after a newer one woke must not clear the newer one's registration.
    if (instance == this) instance = nullptr;
}
