/*
 * Switches the how-to-play popup between its two looks and keeps the shared instance pointer,
 * which is cleared only by the popup that still holds it.
 */
#include "game/ui/shell/Tips.h"

#include "engine/core/GameObject.h"

void Tips::SetStyle(int style) {
    bool homeStyle = style == 1;
    if (title1) title1->SetActive(homeStyle);
    if (closeBtn) closeBtn->SetActive(homeStyle);
    if (title2) title2->SetActive(!homeStyle);
}

void Tips::Awake() {
    instance = this;
    if (Configuration::instance) Configuration::instance->SetCurrentLocation(LOCATION_NAME::TIPS, true);
}

void Tips::OnDestroy() {
    if (instance == this) instance = nullptr;
}
