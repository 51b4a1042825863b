/*
 * The first copy to awake loads the tracking keys and keeps its account and secret; a later copy
 * returns before reading them.
 */
#include "game/services/TapstreamInit.h"

#include "engine/core/GameObject.h"
#include "game/data/utils/KeepFirstInstance.h"
#include "game/services/TrackingKeys.h"

void TapstreamInit::Awake() {
    if (!Velmora::Utils::KeepFirstInstance(instance, this)) return;
    TrackingKeys keys = TrackingKeys::Load();
    accountName = keys.accountName;
    sdkSecret = keys.sdkSecret;
}

void TapstreamInit::OnDestroy() {
    // A refused copy leaves the kept one's pointer alone.
    if (instance == this) instance = nullptr;
}
