/*
 * Switches the home screen between its five panels and keeps the song card, the menu highlight and
 * the hooks of other screens in step. The tab methods end in ChangeContentTo, which swaps
 * background, highlight and panel and records the new tab in activeId. FollowMenu runs after a
 * switch and again every frame, because popups open and close without telling this class. OnEnable
 * installs shared hooks that point back here and OnDisable clears them. Play silences the home
 * music before a run, and RunNotStarted puts it back if the run fails.
 */
#include "game/ui/home/HomeManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fx/Tween.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/text/RichText.h"
#include "game/audio/GroundMusic.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SuperpoweredSDK.h"
#include "game/content/RemoteFilesData.h"
#include "game/content/SongCatalog.h"
#include "game/data/CONFIG_STRING.h"
#include "game/data/Configuration.h"
#include "game/data/CoreData.h"
#include "game/data/ISceneFader.h"
#include "game/data/Util.h"
#include "game/services/AnalyticHelper.h"
#include "game/social/CoreUser.h"
#include "game/social/LeaderBoardUI.h"
#include "game/ui/home/HomeLayout.h"
#include "game/ui/home/MenuBawah.h"
#include "game/ui/home/SongItem.h"
#include "game/ui/ingame/InGameLook.h"
#include "game/ui/ingame/TopBar.h"
#include "game/ui/settings/SettingList.h"
#include "game/ui/settings/SettingListLayout.h"
#include "game/ui/rewards/Achievements.h"
#include "game/ui/rewards/AchievementsLayout.h"
#include "game/ui/rewards/FreeVideo.h"
#include "game/ui/shell/ExitPopUp.h"
#include "game/ui/shell/MessagePopup.h"
#include "game/ui/shell/PopupLayout.h"
#include "game/ui/shell/RateUs.h"
#include "game/ui/shell/Tips.h"
#include "game/ui/shop/BallsPage.h"
#include "game/ui/shop/CharacterlList.h"
#include "game/ui/shop/Shop.h"
#include "game/ui/shop/ThemeList.h"
#include "game/ui/shop/ThemesPage.h"

namespace {

void ButtonSound() {
    if (SoundManager::instance) SoundManager::instance->PlayGameButton();
}

void ShowDiamonds() {
    if (TopBar::instance) TopBar::instance->ToggleDiamond(true);
}

void Locate(LOCATION_NAME location) {
    if (Configuration::instance) Configuration::instance->SetCurrentLocation(location, false);
}

// Gives an empty Item when there is no CoreData, so callers test the path for empty instead of a
// pointer.
Item CurrentSong() { return CoreData::instance ? CoreData::instance->GetCurrentSong() : Item(); }

// The popup of that kind open on the home screen and not closing, or null. Popups are children of
// the screen's root; the shop knows its own instance only once it has started.
template <typename Popup>
Popup* OpenPopup(engine::Transform& root) {
    // The first match among the children wins. A popup that is closing counts as gone, so the menu
    // falls back as soon as the closing begins.
    for (engine::Transform* child : root.children())
        if (auto* popup = child->gameObject()->GetComponent<Popup>();
            popup && child->gameObject()->activeSelf() && !popup->closing())
            return popup;
    return nullptr;
}

// Changes the first occurrence only: "Best: {0}" with "120" gives "Best: 120". A text without the
// placeholder comes back as it was.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
    const size_t at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

}  // namespace

/* WHAT EACH TAB SHOWS */

void HomeManager::BuildThemesTab(engine::RectTransform& panel) {
    // The callback looks up instance when it is called and holds no pointer to this object, so
    // with no home screen it does nothing.
    ThemesPage::Build(&panel)->showHome = [] {
        if (instance) instance->ShowHome();
    };
}

void HomeManager::BuildBallsTab(engine::RectTransform& panel) {
    BallsPage::Build(&panel)->showHome = [] {
        if (instance) instance->ShowHome();
    };
}

void HomeManager::BuildAchievementsTab(engine::RectTransform& panel) {
    engine::Ref<HomeManager> self(this);
    AchievementsLayout::Build(&panel.transform())->GetComponent<Achievements>()->showHome = [self] {
        if (self) self->ShowHome();
    };
}

void HomeManager::BuildSettingsTab(engine::RectTransform& panel) {
    SettingListLayout::Build(panel)->showHome = [this] { ShowHome(); };
}

/* TABS */

void HomeManager::ShowHome() {
    if (onTransition) return;
    ButtonSound();
    ShowDiamonds();
    // The card is read again on each return, since the best score, stars or theme may have changed
    // in the meantime.
    ShowCurrentSong();
    // Nothing here shows homeContainer again: Update does that once Tips::instance is null.
    if (Tips::instance) engine::Destroy(Tips::instance->gameObject());
    ChangeContentTo(kHome);
    Locate(LOCATION_NAME::HOME);
}

void HomeManager::ShowHome_Click() {
    if (onTransition) return;
    ButtonSound();
    ShowHome();
}

void HomeManager::ShowThemeList() { ShowTab(kThemes); }

void HomeManager::ShowBallList() {
    ShowTab(kBalls);
    Locate(LOCATION_NAME::BALL_LIST);
}

void HomeManager::ShowAchievement() {
    ShowTab(kAchievements);
    Locate(LOCATION_NAME::ACHIEVEMENT);
}

// Calls ChangeContentTo itself instead of going through ShowTab, because it also reports the click
// and does not turn the diamond display on.
void HomeManager::ShowSettings() {
    if (onTransition) return;
    ButtonSound();
    AnalyticHelper::ButtonClick(FIRE_EVENT::Button_Settings);
    ChangeContentTo(kSettings);
    Locate(LOCATION_NAME::SETTINGS);
}

void HomeManager::ShowTab(int index) {
    // Tested before the sound, so an ignored tap stays silent.
    if (onTransition) return;
    ButtonSound();
    ShowDiamonds();
    ChangeContentTo(index);
}

void HomeManager::ChangeContentTo(int index) {
    // Valid indexes are 0 to 4. Anything else is dropped here, which keeps activeId fit to index
    // the arrays below.
    if (index < 0 || index >= kTabs) return;
    auto setActive = [](engine::GameObject* object, bool active) {
        if (object) object->SetActive(active);
    };
    // activeId begins at 0, so the first ShowHome from Start lands here. It only activates the
    // panel, so the first background and highlight must already be in place.
    if (index == activeId) {
        setActive(contentTabs[index], true);
        FollowMenu();
        return;
    }
    onTransition = true;
    // The two images take turns: the active one goes out and the other comes in. With bg1 showing
    // home, a switch to balls puts bgs[2] on bg2, and the next switch uses bg1 again. If neither
    // is active, bg1 comes in.
    const bool firstShown = bg1 && bg1->gameObject()->activeSelf();
    engine::Image* shown = firstShown ? bg2 : bg1;
    engine::Image* hidden = firstShown ? bg1 : bg2;
    if (shown) {
        shown->gameObject()->SetActive(true);
        shown->sprite = bgs[index];
        // The incoming image still has the alpha of its last turn, so it is cleared for the fade
        // to start from 0.
        shown->SetAlpha(0);
        engine::Tween::FadeRendered(*shown, 1, kFadeSeconds);
    }
    if (hidden) engine::Tween::FadeRendered(*hidden, 0, kFadeSeconds);
    // Needs the old activeId, so it has to come before activeId is changed.
    Highlight(activeId, false);
    Highlight(index, true);
    setActive(contentTabs[activeId], false);
    // Leaves one background active. The next switch and shownBackground tell the two images apart
    // by that state alone.
    if (hidden) hidden->gameObject()->SetActive(false);
    activeId = index;
    // Cleared before the new panel is activated, so a tab request made during that activation
    // would be accepted.
    onTransition = false;
    setActive(contentTabs[index], true);
    FollowMenu();
}

void HomeManager::Highlight(int index, bool shown) {
    // The index is not checked here: callers pass activeId or an index that ChangeContentTo has
    // already tested. A button that is null or has no mark is skipped.
    engine::GameObject* button = bottomButtons[static_cast<size_t>(index)];
    if (engine::Transform* mark = button ? button->transform().GetChild(0) : nullptr)
        mark->gameObject()->SetActive(shown);
}

void HomeManager::FollowMenu() {
    if (!menuBawah) return;
    // The shop opens over the free videos, which sit under the bars.
    engine::Image* wanted = OpenPopup<Shop>(transform())        ? menuBawah->toko
                            : OpenPopup<FreeVideo>(transform()) ? menuBawah->gift
                            : activeId == kHome                 ? menuBawah->home
                                                                : nullptr;
    // Update calls this every frame, so it stops here unless the choice changed. Without the test
    // the colours would be reset, and the free-video popup moved among its siblings, on every
    // frame.
    if (wanted == menuBawah->chosen()) return;
    if (!wanted)
        menuBawah->ResetColorMenu();
    else if (wanted == menuBawah->toko)
        menuBawah->pilihToko();
    else if (wanted == menuBawah->gift)
        menuBawah->pilihGift();
    else
        menuBawah->pilihHome();
}

engine::Image* HomeManager::shownBackground() const {
    if (bg1 && bg1->gameObject()->activeSelf()) return bg1;
    return bg2 && bg2->gameObject()->activeSelf() ? bg2 : nullptr;
}

void HomeManager::ShowCurrentSong() {
    const Item song = CurrentSong();
    // A song without a name shows its path. Escaping keeps markup characters in a name from being
    // read as rich text.
    if (songName) songName->text = engine::RichText::Escape(song.name.empty() ? song.path : song.name);
    const int best = CoreData::GetBestScore(song.path);
    if (bestText)
        bestText->text = Replace(PopupLayout::Localized("BEST_X", "Best: {0}"), "{0}",
                                 best > 0 ? std::to_string(best) : "--");
    const int earned = CoreData::GetBestStars(song.path);
    // With 2 stars earned, stars[0] and stars[1] turn gold and stars[2] gets the empty colour.
    for (int i = 0; i < 3; ++i)
        if (stars[i]) stars[i]->color = i < earned ? InGameLook::kStarGold : InGameLook::kStarEmpty;
    const int theme = CoreData::GetSelectedTheme(song.path);
    // A theme number with no picture in themeDisks leaves the disc as it is.
    if (diskMain && theme >= 0 && static_cast<size_t>(theme) < themeDisks.size())
        diskMain->sprite = themeDisks[static_cast<size_t>(theme)];
}

/* THE HOME TAB'S BUTTONS */

void HomeManager::ShowTips(int style) {
    ButtonSound();
    // Only one tips popup exists at a time: with one open, a further call plays the sound and sets
    // the location but leaves the style alone.
    if (!Tips::instance) {
        engine::GameObject* popup = Util::ShowPopUp("Tips");
        if (homeContainer) homeContainer->SetActive(false);
        if (Tips* tips = popup ? popup->GetComponent<Tips>() : nullptr) tips->SetStyle(style);
        // Only style 1 comes from a tap on the tips button, so only that style is counted as a
        // click.
        if (style == 1) AnalyticHelper::ButtonClick(FIRE_EVENT::Button_Tips);
    }
    Locate(LOCATION_NAME::TIPS);
}

void HomeManager::ShowDailyGift() {
    ButtonSound();
    Util::ShowPopUp("DailyGift");
    AnalyticHelper::ButtonClick(FIRE_EVENT::Button_DailyReward);
}

void HomeManager::ShowLeaderBoard() {
    ButtonSound();
    int total = 0;
    // Best scores of 100, 0 and 250 give a total of 350. The sum is worked out afresh on each
    // opening, so it follows the songs now in the catalogue.
    if (SongCatalog* catalog = SongCatalog::current())
        for (const Item& song : catalog->songList()) total += CoreData::GetBestScore(song.path);
    CoreData::SetBestScore(total, CONFIG_STRING::DBKey_Total);
    if (!LeaderBoardUI::IsOpen()) LeaderBoardUI::ShowBoard(CONFIG_STRING::DBKey_Total, total);
}

void HomeManager::Play() {
    const Item song = CurrentSong();
    // Tested before anything is stopped, so the home music plays on when there is no song.
    if (song.path.empty()) {
        engine::Log::Warning("HomeManager.Play: there is no song to play");
        return;
    }
    // Stopped first: a run that fails at once brings the music back (RunNotStarted).
    if (groundMusic) groundMusic->StopMusic(false);
    SongItem::StopDiscs();
    // The app's hook takes precedence; only without it does the run go through Util.
    if (startRun)
        startRun(song.path);
    else
        Util::GoToGamePlay(song.path);
}

// Reached through ISceneFader::runNotStarted. It reverses what Play stopped: the rows are marked
// again and the music restarted.
void HomeManager::RunNotStarted() {
    ShowCurrentSong();
    SongItem::ShowCurrentSongPlaying();
    if (groundMusic) groundMusic->PlayMusic();
}

void HomeManager::Event_Click() {
    ButtonSound();
    Util::ShowPopUp("EasterEvent");
}

/* BACK KEY */

bool HomeManager::TakeBackKey() {
    // True reports the key as used. On the home tab with the quit question already open the answer
    // is false, so a second question is not stacked on the first.
    if (activeId != kHome) {
        ShowHome_Click();
        return true;
    }
    if (ExitPopUp::instance) return false;
    Util::ShowPopUp("ExitPopUp");
    return true;
}

/* LIFECYCLE */

void HomeManager::Awake() { instance = this; }

void HomeManager::OnEnable() {
    engine::Transform* root = &transform();
    // These hooks are shared by the whole program, so they are set while this screen is enabled
    // and cleared in OnDisable.
    Util::popupParent = [root] { return root; };
    engine::Ref<HomeManager> self(this);
    // A message that leads home while the home screen shows brings the home tab back.
    MessagePopup::showHome = [self] {
        if (self) self->ShowHome();
    };
    ISceneFader::runNotStarted = [self] {
        if (self) self->RunNotStarted();
    };
    // 0 means no step is registered. The test keeps a repeated enable from adding a second one.
    if (backStep_) return;
    backStep_ = Configuration::AddBackStep(
        BackStep::HomeScreen, [self] { return self && self->isActiveAndEnabled() && self->TakeBackKey(); });
}

void HomeManager::OnDisable() {
    // popupParent holds a plain pointer to this screen's root, so it must not outlast the screen.
    Util::popupParent = nullptr;
    MessagePopup::showHome = nullptr;
    ISceneFader::runNotStarted = nullptr;
    if (backStep_) Configuration::RemoveBackStep(backStep_);
    backStep_ = 0;
}

void HomeManager::OnDestroy() {
    // Cleared only if it still points here, so a newer home screen that has already put itself in
    // instance is kept.
    if (instance == this) instance = nullptr;
}

void HomeManager::Start() {
    // The music a run left playing stops; the home music takes over from its kept position.
    if (SuperpoweredSDK* music = SuperpoweredSDK::instance; music && music->IsPlaying())
        music->SmoothStop(0.5f);
    // Without the start-up loading that waits for the songs, the saved or built-in list will do.
    if (RemoteFilesData* files = RemoteFilesData::instance; files && files->songList().empty())
        files->LoadConfigData();
    // Comes after the song list is loaded, because the card reads the current song.
    ShowHome();
    if (groundMusic) groundMusic->PlayMusic();
    // Day 0 is a valid gift day, hence >= 0; -1 means none waits. No gift is opened while the
    // intro is on.
    if (!Configuration::IntroIsOn() && waitingGiftDay && waitingGiftDay() >= 0) StartRoutine(OpenWaitingGift());
    RateUs::CheckAndOpenRate();
    engine::Log::Info("Home: the current song is \"" + CurrentSong().path + "\"");
}

// Runs as a routine so that Start can go on to the rate request. It looks again each frame and
// does not ask waitingGiftDay a second time after the wait.
engine::Routine HomeManager::OpenWaitingGift() {
    while (MessagePopup::instance) co_await engine::NextFrame();
    Util::ShowPopUp("DailyGift");
}

void HomeManager::Update() {
    if (achievementBadge) {
        // Without a profile the badge shows whatever the share hook says. With one, it shows only
        // if the hook is set and returns true.
        const bool noProfile = !CoreUser::instance || !CoreUser::instance->user;
        achievementBadge->SetActive(noProfile || (achievementShareWaiting && achievementShareWaiting()));
    }
    // The tips of the home tab hide the song card while they are open.
    if (homeContainer && !homeContainer->activeSelf() && !Tips::instance) homeContainer->SetActive(true);
    // The shop and the free videos open and close from many places (their buttons, the back key, a
    // shortfall, an advert's reward): the menu follows them here.
    FollowMenu();
}
