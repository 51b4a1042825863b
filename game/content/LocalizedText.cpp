/*
 * Keeps a label in step with the language by subscribing while enabled. The handler holds a Ref
 * and checks it, because it may be called after the component is gone.
 */
#include "game/content/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/content/LocalizationManager.h"

void LocalizedText::Refresh() {
    if (!LocalizationManager::instance) return;
    if (auto* label = GetComponent<engine::Text>())
        label->text = LocalizationManager::instance->GetLocalizedValue(key);
}

void LocalizedText::OnEnable() {
    // Drops an earlier subscription first, so that enabling twice does not leave two handlers.
    if (subscription_) LocalizationManager::remove_OnLanguageChange(subscription_);
    engine::Ref<LocalizedText> self(this);
    subscription_ = LocalizationManager::add_OnLanguageChange([self] {
        if (LocalizedText* text = self.get()) text->Refresh();
    });
    Refresh();
}

void LocalizedText::OnDisable() {
    LocalizationManager::remove_OnLanguageChange(subscription_);
    subscription_ = 0;
}
