/*
 * Registers the popup as the current instance while it lives, and puts the song count from the
 * remote variables into its localized text.
 */
#include "game/ui/rewards/Challenge.h"

#include "engine/physics/Physics.h"
#include "engine/ui/Text.h"
#include "game/data/RemoteVariables.h"
#include "game/ui/shell/PopupLayout.h"

void Challenge::Awake() {
    instance = this;
    backStep = BackStep::Challenge;
    engine::Physics::SetGravity({0, -9.8f, 0});  // a run changes it; the popup's effects need the usual one
}

void Challenge::Start() {
    if (!desc) return;
    std::string text = PopupLayout::Localized(
        "NEW_CHALLENGE_DESC", "You unlocked <color='#00E031'>{0}</color> songs!\nWatch out: decoy tiles now join your runs.");
    size_t at = text.find("{0}");
    // Replaces the first placeholder; a translation without "{0}" is shown as it stands.
    if (at != std::string::npos) text.replace(at, 3, std::to_string(RemoteVariables::Unlock_NewChallenge));
    desc->text = text;
}

void Challenge::OnDestroy() {
    // A newer popup may already hold the pointer, so it is cleared only by its current holder.
    if (instance == this) instance = nullptr;
}
