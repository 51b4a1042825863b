/*
 * Calls the registration of the start-up, home and theme scenes, then that of the popups and
 * prefabs for the song list, home, shop, settings and rewards. The start-up and home scenes only
 * leave a builder behind here; their objects come later.
 */
#include "game/scenes/GameScenes.h"

#include "game/scenes/HomeScene.h"
#include "game/scenes/StartupScene.h"
#include "game/scenes/ThemeScenes.h"
#include "game/ui/home/HomeLayout.h"
#include "game/ui/home/SongListLayout.h"
#include "game/ui/settings/SettingsPopups.h"
#include "game/ui/rewards/RewardPrefabs.h"
#include "game/ui/shell/PopupCatalog.h"
#include "game/ui/shop/ShopLayout.h"

void RegisterGameScenes() {
    StartupScene::Register();
    HomeScene::Register();
    ThemeScenes::Register();
    RegisterPopupPrefabs();
    SongListLayout::RegisterPopups();
    HomeLayout::RegisterPopups();
    ShopLayout::RegisterPopups();
    SettingsPopups::Register();
    RegisterRewardPrefabs();
}
