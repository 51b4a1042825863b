/*
 * The first copy to awake loads the tracking keys and keeps its app key; a later copy returns
 * before reading them.
 */
#include "game/services/SoomlaAdsTrackingManager.h"

#include "engine/core/GameObject.h"
#include "game/data/utils/KeepFirstInstance.h"
#include "game/services/TrackingKeys.h"

void SoomlaAdsTrackingManager::Awake() {
    if (!Velmora::Utils::KeepFirstInstance(instance, this)) return;
    TrackingKeys keys = TrackingKeys::Load();
    appKey = keys.appKey;
}

void SoomlaAdsTrackingManager::OnDestroy() {
    // A refused copy leaves the kept one's pointer alone.
    if (instance == this) instance = nullptr;
}
