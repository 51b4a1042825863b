/*
 * Writes the app version into the layout, reports the credits as the current location, and closes
 * on the first press of button 0 it sees.
 */
#include "game/ui/shell/Credit.h"

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"

void Credit::Start() {
    instance = this;
    if (versionText) versionText->text = "V" + engine::Application::version();
    if (Configuration::instance) Configuration::instance->SetCurrentLocation(LOCATION_NAME::CREDIT, true);
}

void Credit::Update() {
    if (engine::Input::GetMouseButtonDown(0)) Close();
}

void Credit::OnDestroy() {
    if (instance == this) instance = nullptr;
}
