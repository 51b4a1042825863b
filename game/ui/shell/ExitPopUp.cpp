/*
 * Quits the application on request and clears instance on destruction.
 */
#include "game/ui/shell/ExitPopUp.h"

#include "engine/platform/Application.h"

void ExitPopUp::QuitApplication() { engine::Application::Quit(); }

void ExitPopUp::OnDestroy() {
    if (instance == this) instance = nullptr;
}
