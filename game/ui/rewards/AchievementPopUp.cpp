#include "game/ui/rewards/AchievementPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/data/AchievementObj.h"
#include "game/ui/rewards/AchievementIcons.h"
#include "game/ui/rewards/RewardPayout.h"
#include "game/ui/shell/PopupLayout.h"

void AchievementPopUp::SetObj(AchievementObj& entry) {
    obj = &entry;
    const std::string name = ToString(entry.type);
    if (diamondText) diamondText->text = std::to_string(entry.diamonds);
    if (achievementName) achievementName->text = PopupLayout::Localized(name, name);
    if (icon) {
        icon->text = AchievementIcons::Glyph(entry.type);
        if (auto* badge = icon->transform().parent()->gameObject()->GetComponent<engine::Image>())
            badge->color = AchievementIcons::Tint(entry.type);
    }
    // A run changes the world's gravity; the popup's falling effects need the usual one.
    engine::Physics::SetGravity({0, -9.8f, 0});
}

void AchievementPopUp::Claim() {
    if (closing()) return;
    if (obj && obj->StoredStatus() == AchievementStatus::UNLOCK) {
        obj->SetStatus(AchievementStatus::RECEIVED);  // booked before it pays
        if (SoundManager::instance) SoundManager::instance->PlayCoins();
        RewardPayout::Pay(obj->diamonds, Income_Type::ACHIEVEMENT, diamondText ? &diamondText->transform() : nullptr);
    }
    Close();
}

void AchievementPopUp::Awake() {
    if (Configuration::instance)
        Configuration::instance->SetCurrentLocation(LOCATION_NAME::ACHIEVEMENT_POPUP, true);
    // Stacked over another announcement, the screen is dimmed once: this one's backdrop still
    // takes the taps but draws nothing.
    if (bg && StacksOverAnother()) bg->color.a = 0;
}

bool AchievementPopUp::StacksOverAnother() const {
    engine::Transform* parent = transform().parent();
    if (!parent) return false;
    for (engine::Transform* sibling : parent->children()) {
        if (sibling == &transform()) continue;
        auto* other = sibling->gameObject()->GetComponent<AchievementPopUp>();
        if (other && other->gameObject()->activeSelf() && !other->closing()) return true;
    }
    return false;
}

void AchievementPopUp::OnBackKey() {
    // The key reaches the first one opened; the one on top is the last open sibling.
    AchievementPopUp* front = this;
    if (engine::Transform* parent = transform().parent())
        for (engine::Transform* sibling : parent->children()) {
            auto* other = sibling->gameObject()->GetComponent<AchievementPopUp>();
            if (other && other->isActiveAndEnabled() && !other->closing()) front = other;
        }
    front->Close();
}
