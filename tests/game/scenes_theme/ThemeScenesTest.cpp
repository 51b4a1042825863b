// The theme scenes built headless with a ready song: what the run needs is there in every theme; the
// theme data; popups on the scene's canvas; the camera's per-frame closing; the hand hint's trailing
// side; the fog following the sky.
#include <set>
#include <string>

#include "engine/core/Prefabs.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Shape.h"
#include "engine/render/BackgroundImage.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/content/SongCatalog.h"
#include "game/data/CONFIG_STRING.h"
#include "game/data/CoreData.h"
#include "game/data/Util.h"
#include "game/gameplay/CheckCenter.h"
#include "game/gameplay/Follow.h"
#include "game/gameplay/HandEffect.h"
#include "game/scenes/BallShadow.h"
#include "game/scenes/SkyFog.h"
#include "game/scenes/SceneArt.h"
#include "game/scenes/ThemeData.h"
#include "game/scenes/ThemeScenes.h"
#include "game/ui/ingame/TopBar.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace {

// A catalog with one song and no local ones. It ignores callbacks for a loaded list, so code that
// waits for one is never called back; the song has to be read from songList directly.
class OneSongCatalog : public SongCatalog {
  public:
    std::vector<Item> songs{Item("song.mp3", "Song", 120, 1.0f, 0, "LOCK", 1)};
    std::vector<Item> local;
    const std::vector<Item>& songList() const override { return songs; }
    const std::vector<Item>& localSongList() const override { return local; }
    void onSongListLoaded(std::function<void()>) override {}
};

// Uses EXPECT because an ASSERT cannot return from a function with a result. A missing object is
// therefore reported by its path and null is handed back, and callers that use the result at once
// rely on the object being there.
engine::GameObject* Find(const std::string& path) {
    engine::GameObject* o = engine::GameObject::Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
}

}  // namespace

// Puts up what a theme scene needs before it loads: the registered scenes, the catalog, the
// current song, the progress store and the music. Each test then calls Load with a theme number.
class ThemeScene : public GameplayTest {
  protected:
    void SetUp() override {
        GameplayTest::SetUp();
        ThemeScenes::Register();
        SongCatalog::SetCurrent(&catalog);
        engine::Prefs::SetString(CONFIG_STRING::CurrentSong, "song.mp3");
        engine::GameObject::Create("CoreData")->AddComponent<CoreData>();
        music = MakeMusic(60);
        // The music is made before the scene, so it has to be kept across the load that replaces
        // the scene's objects.
        engine::DontDestroyOnLoad(music->gameObject());
        Frames(1);
    }
    void TearDown() override {
        GameplayTest::TearDown();
        // The catalog is a member of this fixture and dies with it, so the global pointer is
        // cleared here. The base TearDown goes first, while the catalog is still current.
        SongCatalog::SetCurrent(nullptr);
    }
    // The scene of a theme, for a song whose theme it is (the track takes the song's theme).
    void Load(int theme) {
        // The key is the song's file name followed by the setting's name. It is written before the
        // load because the track reads the theme while it is being built.
        engine::Prefs::SetInt(std::string("song.mp3") + CONFIG_STRING::SelectedTheme, theme);
        engine::SceneManager::LoadSceneNow(ThemeScenes::SceneName(theme));
        Frames(2);
    }
    OneSongCatalog catalog;
};

// Goes through the themes in one test, loading each scene over the last, so it also shows that the
// shared instances are set up again after a scene change. The trace names the theme in a failure.
TEST_F(ThemeScene, EveryThemeBuildsTheTrackBallCameraTriggersAndScreensTheRunUses) {
    for (int theme = 0; theme < ThemeScenes::kThemes; ++theme) {
        SCOPED_TRACE("Theme" + std::to_string(theme));
        Load(theme);
        ASSERT_NE(GameController::controller, nullptr);
        Spawner* track = Spawner::Intance;
        ASSERT_NE(track, nullptr);
        EXPECT_TRUE(track->blockBuilder);
        EXPECT_EQ(static_cast<int>(track->blockList.size()), track->blockTotal) << "tile copies built";
        EXPECT_GE(track->bgsIm.size(), 3u);
        EXPECT_EQ(track->colors.size(), track->bgsIm.size());
        // Adding up the flags checks that exactly one sky is shown at the start; a second active
        // one would be drawn together with it.
        int shown = 0;
        for (engine::BackgroundImage* bg : track->bgsIm) shown += bg->gameObject()->activeInHierarchy();
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(track->effectSide.size(), track->bgsIm.size());

        ASSERT_NE(Character::b, nullptr);
        auto* follow = track->followCamera->GetComponent<Follow>();
        ASSERT_NE(follow, nullptr);
        EXPECT_EQ(follow->aim, Character::b->gameObject()) << "the camera built the ball";
        EXPECT_EQ(follow->listModelPrefab.size(), 12u);
        EXPECT_NE(engine::Camera::main(), nullptr);
        EXPECT_NE(Character::b->ph->trailParticleSystem, nullptr) << "the ball found its trail";

        // The run goes towards larger z, so behind the ball means a smaller z. The collector has
        // to be there to meet tiles only after the ball has passed them.
        const engine::Vec3 ball = Character::b->transform().position();
        EXPECT_LT(Find("DeathTrigger")->transform().position().y,
                  track->blockList[0].obj->transform().position().y);
        auto* collector = Find("CameraRig/Collector");
        EXPECT_NE(collector->GetComponent<Colletor>(), nullptr);
        EXPECT_LT(collector->transform().position().z, ball.z) << "the collector rides behind the ball";

        ASSERT_NE(UIController::ui, nullptr);
        EXPECT_TRUE(UIController::ui->gameui->activeSelf()) << "the run waits for its tap";
        for (engine::Transform* star : UIController::ui->roadPercentStars) EXPECT_NE(star, nullptr);
        EXPECT_NE(TopBar::instance, nullptr);

        const Block& tile = track->blockList[1];
        EXPECT_EQ(tile.sq->tag, GAMETAG::Block);
        EXPECT_NE(tile.hitShadow, nullptr);
        EXPECT_NE(tile.text, nullptr);
        EXPECT_FALSE(tile.ma.empty()) << "the track can colour the tile";
        if (theme == 7) {
            EXPECT_NE(tile.sq->transform().Find("Obj/Color"), nullptr);
            EXPECT_NE(tile.sq->transform().Find("Obj/Stroke"), nullptr);
        }
        // Themes 6 and 7 have labels standing upright, with almost no turn about x; in the other
        // themes the label is turned to lie flat on the tile. The comparison checks both
        // directions at once.
        const bool standing = theme == 6 || theme == 7;
        EXPECT_EQ(tile.text->transform().localEulerAngles().x < 1, standing) << "standing or flat label";
        // The tile's colour is taken from the list entry of the current background, which is why
        // the colours and backgrounds must be equal in number.
        EXPECT_EQ(tile.ma.front()->color, track->colors[static_cast<size_t>(track->currentBg)]);
    }
}

TEST_F(ThemeScene, ARunInAThemeSceneRecyclesPassedTilesAndTheCameraKeepsBehindTheBall) {
    Load(3);
    Spawner* track = Spawner::Intance;
    // The count is taken before the run starts, so any growth seen later comes from tiles laid
    // again during the run.
    const int laid = track->spawnCount;
    engine::Input::QueuePointerDown({270, 300});
    // The queued press is only handled in a frame. The run must be live before the wait below,
    // which gives up after 600 frames.
    Frames(1);
    ASSERT_EQ(GameController::controller->game, GameStatus::LIVE);
    // Unsteered, the ball lands on the centred tiles 1 and 2; tile 3 is the first one off the line.
    ASSERT_TRUE(FramesUntil([] { return GameController::controller->score >= 2; }, 600));
    EXPECT_EQ(GameController::controller->game, GameStatus::LIVE);
    EXPECT_GT(track->spawnCount, laid) << "the collector sent a passed tile to the front";
    // A loose range is enough here: it shows that the camera follows without reaching the ball or
    // falling far back. The exact closing per frame is checked in FollowClosing.
    const float gap = Character::b->transform().position().z - track->followCamera->transform().position().z;
    EXPECT_GT(gap, 2);
    EXPECT_LT(gap, 9);
}

TEST_F(ThemeScene, PopupsOpenOnTheSceneCanvasAndLeaveWithTheSceneNotOnALongLivedOne) {
    // A canvas kept across scenes and drawn above them, as the advert cards are.
    auto* cards = engine::GameObject::Create("Cards");
    cards->AddComponent<engine::RectTransform>();
    // The high order makes this canvas the topmost one, so choosing the parent by draw order, or
    // taking any canvas that exists, would put the popup here and keep it alive after its scene.
    cards->AddComponent<engine::Canvas>()->sortOrder = 30000;
    engine::DontDestroyOnLoad(cards);
    engine::Prefabs::Register("MessagePopup", [](engine::Transform* parent) {
        return engine::GameObject::Create("MessagePopup(Clone)", parent);
    });
    // The second round does the real check of the lookup below: the popup opened in theme 1 must
    // be gone once theme 2 is loaded. In the first round nothing has been opened yet.
    for (int theme : {1, 2}) {
        SCOPED_TRACE("Theme" + std::to_string(theme));
        Load(theme);
        EXPECT_EQ(engine::GameObject::Find("MessagePopup(Clone)"), nullptr) << "the last scene's popup left";
        engine::GameObject* popup = Util::ShowPopUp("MessagePopup");
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->transform().parent(), &Find("GameCanvas")->transform());
    }
}

TEST_F(ThemeScene, TheFogTakesTheHorizonColourOfTheShownSkyAndBlendsWhileTheSkiesCrossFade) {
    Load(0);
    Spawner* track = Spawner::Intance;
    ASSERT_GE(track->bgsIm.size(), 2u);
    engine::BackgroundImage* first = track->bgsIm[0];
    engine::BackgroundImage* second = track->bgsIm[1];
    // Puts the skies in a known state, with only the first one active and all of them opaque, so
    // the fog colour depends on a single sky.
    for (engine::BackgroundImage* bg : track->bgsIm) {
        bg->gameObject()->SetActive(bg == first);
        bg->SetAlpha(1);
        ASSERT_NE(bg->texture, nullptr) << "the sky picture ends at the horizon";
    }
    Frames(1);
    // Colours are compared as hex text, so float differences too small to change a digit do not
    // fail the test.
    EXPECT_EQ(engine::RenderSettings::fogColor.ToHex(), first->bottomColor.ToHex());

    second->gameObject()->SetActive(true);  // drawn over the first, half faded in
    second->SetAlpha(0.5f);
    Frames(1);
    EXPECT_EQ(engine::RenderSettings::fogColor.ToHex(),
              engine::Color::Lerp(first->bottomColor, second->bottomColor, 0.5f).ToHex());

    // With no sky active there is no horizon colour to take, so the fog must hold the last blended
    // value.
    for (engine::BackgroundImage* bg : track->bgsIm) bg->gameObject()->SetActive(false);
    const std::string kept = engine::RenderSettings::fogColor.ToHex();
    Frames(1);
    EXPECT_EQ(engine::RenderSettings::fogColor.ToHex(), kept) << "no sky shown: the fog stays";
}

// Checks the theme file itself, so an edit to the data can fail here without any code change. The
// sets do the work: equal entries fall together, so a set as large as the list means that no two
// are alike.
TEST(ThemeData, TheThemeFileHasEightDistinctThemesWithThreeColouredBackgroundsEach) {
    const std::vector<ThemeData> themes = ThemeCatalog::Load(ThemeCatalog::DefaultPath());
    ASSERT_EQ(themes.size(), 8u);
    std::set<std::string> firstTileColours, models;
    for (int i = 0; i < 8; ++i) {
        const ThemeData& t = themes[static_cast<size_t>(i)];
        EXPECT_EQ(t.id, i);
        // This stops the test on a short list, because the first background is read further down.
        ASSERT_GE(t.backgrounds.size(), 3u) << t.name;
        std::set<std::string> tileColours;
        for (const ThemeBackground& b : t.backgrounds) {
            tileColours.insert(b.color.ToHex());
            EXPECT_NE(b.top, b.bottom) << t.name << ": a gradient, not a flat sky";
        }
        EXPECT_EQ(tileColours.size(), t.backgrounds.size())
            << t.name << ": each background its own tile colour";
        firstTileColours.insert(t.backgrounds[0].color.ToHex());
        models.insert(t.tileModel);
        EXPECT_TRUE(t.groundGrid || SceneArt::GroundDetail(t.groundDetail))
            << t.name << ": the floor carries a grid or a detail of a known kind";
    }
    EXPECT_EQ(firstTileColours.size(), 8u) << "no two themes open with the same tile colour";
    // Tile models may be shared by some themes: eight themes need at least six different models,
    // while the opening colours must all differ.
    EXPECT_GE(models.size(), 6u);
    EXPECT_EQ(themes[7].tileModel, "outlined");
}

TEST(ThemeData, ABrokenThemeFileIsLoggedAndGivesNoThemes) {
    // Clears old entries first, so the line found below must come from this Parse call.
    engine::Log::ClearRecent();
    // The text breaks off inside the first theme, so parsing fails midway; the result must be
    // empty, with no half-read theme in it.
    EXPECT_TRUE(ThemeCatalog::Parse("{\"themes\": [ {").empty());
    bool logged = false;
    for (const std::string& line : engine::Log::Recent())
        logged |= line.find("Pondrel ThemeCatalog.Parse ex:") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_GE(ThemeCatalog::Plain(3).backgrounds.size(), 3u) << "the built-in stand-in still has colours";
}

// Tests the camera's closing step in a small hand-built world, without a theme scene.
class FollowClosing : public GameplayTest {};

TEST_F(FollowClosing, TheCameraClosesOnTheBallByAShareOfTheGapEachFrameOnlyWhileTheRunIsLive) {
    struct Case {
        float followSpeed, bmp;
        float expectX, expectZ;  // after one frame, ball at (2, 3, 10), camera from (0, 8, 0)
    };
    // Sideways share = speed / 2.5 (at most the whole gap); forward share = bmp / 2500 per frame.
    const Case cases[] = {
        {1.5f, 120, 2 * 0.6f, 10 * 120 / 2500.0f},
        {30, 120, 2, 10 * 120 / 2500.0f},
        {1.5f, 250, 2 * 0.6f, 10 * 250 / 2500.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.followSpeed);
        // Each case starts from an empty world, because the controller, the track and the ball are
        // reached through shared instances and the ones of the last case must not be found.
        engine::World::Clear();
        RemoteVariables::CammeraFollowSpeed = c.followSpeed;
        engine::Time::SetTargetFrameRate(60);
        Follow* follow = nullptr;
        engine::GameObject* overlay = nullptr;
        {
            engine::BuildScope scope;
            auto* game = engine::GameObject::Create("GameController")->AddComponent<GameController>();
            game->game = GameStatus::LIVE;
            auto* track = engine::GameObject::Create("Spawner")->AddComponent<Spawner>();
            track->song.bmp = c.bmp;
            auto* ballObject = engine::GameObject::Create("Ball");
            ballObject->transform().SetPosition({2, 3, 10});
            ballObject->AddComponent<Character>();
            auto* cam = engine::GameObject::Create("Camera");
            cam->transform().SetPosition({0, 8, 0});
            overlay = engine::GameObject::Create("Overlay");
            overlay->transform().SetPosition({0, 0, 20});
            follow = cam->AddComponent<Follow>();
            follow->overlay = overlay;
        }
        // The state is set again after building, so the first Close surely runs in a live run.
        // Close is called directly, not through frames, to get exactly one step.
        GameController::controller->game = GameStatus::LIVE;
        follow->Close();
        const engine::Vec3 p = follow->transform().position();
        EXPECT_NEAR(p.x, c.expectX, 1e-4f);
        EXPECT_NEAR(p.z, c.expectZ, 1e-4f);
        EXPECT_FLOAT_EQ(p.y, 8) << "the height stays";
        // The overlay started 20 ahead of the camera and must keep that distance: in the first
        // case both move by 0.48, which puts it at 20.48.
        EXPECT_NEAR(overlay->transform().position().z, p.z + 20, 1e-4f);

        // The ball is still well ahead in z in each case, so a step taken in this state would show
        // in the position.
        GameController::controller->game = GameStatus::DIE;
        follow->Close();
        EXPECT_EQ(follow->transform().position(), p) << "no closing outside a run";
    }
}

// Has no fixture, so it clears the world itself before and after.
TEST(HandEffect, TheSideTheHandMovesTowardsTrailsItWhileTheHintPlays) {
    engine::World::Clear();
    auto* hand = engine::GameObject::Create("Hand");
    auto* effect = hand->AddComponent<HandEffect>();
    effect->left =
        engine::GameObject::Create("L", &hand->transform())->AddComponent<engine::ParticleSystem>();
    effect->right =
        engine::GameObject::Create("R", &hand->transform())->AddComponent<engine::ParticleSystem>();
    effect->Play();
    // The first Update takes the starting position, because the direction is judged from the
    // change since the update before.
    effect->Update();
    hand->transform().SetPosition({1, 0, 0});
    effect->Update();
    EXPECT_EQ(effect->right->emission.rateOverTime.constant(), HandEffect::kRate);
    EXPECT_EQ(effect->left->emission.rateOverTime.constant(), 0);
    // Moving from 1 back to 0.5 is a move to the left although the hand is still right of its
    // start, so direction counts and not position.
    hand->transform().SetPosition({0.5f, 0, 0});
    effect->Update();
    EXPECT_EQ(effect->left->emission.rateOverTime.constant(), HandEffect::kRate);
    EXPECT_EQ(effect->right->emission.rateOverTime.constant(), 0);

    effect->Stop();
    effect->left->Clear();
    // The 7 is a marker: a move to the right during the hint would overwrite it with kRate, so
    // finding it unchanged shows that Update did nothing.
    effect->right->emission.rateOverTime = 7;
    hand->transform().SetPosition({3, 0, 0});
    effect->Update();
    EXPECT_EQ(effect->right->emission.rateOverTime.constant(), 7) << "nothing changes while the hint is off";
    engine::World::Clear();
}

TEST_F(ThemeScene, WhileTheSkiesCrossFadeTheOldSkyLiesOpaqueBeneathAndTheNewOneDrawsOverIt) {
    Load(0);
    Spawner* track = Spawner::Intance;
    ASSERT_GE(track->bgsIm.size(), 3u);
    engine::GameObject* holder = Find("Backgrounds");
    ASSERT_NE(holder, nullptr);
    auto* fog = holder->GetComponent<SkyFog>();
    ASSERT_NE(fog, nullptr);
    ASSERT_NE(fog->base, nullptr);
    // From the last sky to the first (the first's own order is the lowest).
    engine::BackgroundImage* last = track->bgsIm.back();
    engine::BackgroundImage* first = track->bgsIm.front();
    for (engine::BackgroundImage* bg : track->bgsIm) {
        bg->gameObject()->SetActive(bg == last);
        bg->SetAlpha(1);
    }
    // One frame with only the last sky shown makes it the old sky before the first one joins.
    Frames(1);
    first->gameObject()->SetActive(true);
    first->SetAlpha(0.5f);
    // Two half-clear layers cover only 1 - 0.5 * 0.5 = 0.75 of what lies behind them. The opaque
    // copy of the old sky beneath both fills the rest, so nothing else shines through during the
    // fade.
    last->SetAlpha(0.5f);
    Frames(1);
    EXPECT_EQ(fog->base->texture, last->texture) << "the old sky beneath";
    EXPECT_FLOAT_EQ(fog->base->alpha, 1);
    EXPECT_LT(fog->base->order, std::min(first->order, last->order));
    EXPECT_GT(first->order, last->order) << "the incoming sky draws over the outgoing one";
}

TEST_F(ThemeScene, TheBallsShadowLiesOnTheTileBelowShrinkingAndFadingAsItRisesAndIsGoneOverAGap) {
    Load(3);
    auto* shadow = Find("BallShadow")->GetComponent<BallShadow>();
    ASSERT_NE(shadow, nullptr);
    engine::Transform& ball = Character::b->transform();
    const engine::Vec3 rest = ball.position();
    const engine::Shape tile = Spawner::Intance->blockList[0].sq->GetComponent<engine::BoxCollider>()->WorldShape();
    // The top face is the collider's centre plus half its height, the level on which the shadow
    // has to lie.
    const float top = tile.center.y + tile.halfExtents.y;
    Frames(1);
    ASSERT_TRUE(shadow->blob->enabled()) << "the ball rests on the first tile";
    EXPECT_NEAR(shadow->transform().position().y, top, 0.05f);
    EXPECT_NEAR(shadow->transform().position().x, rest.x, 1e-4f);
    // The size and strength at rest are kept as the measure for the raised ball, so the test does
    // not depend on their exact values.
    const float restSize = shadow->blob->size.x, restAlpha = shadow->blob->color.a;

    // Raises the ball straight up, so the same tile stays below it and only the height can change
    // the shadow.
    ball.SetPosition(rest + engine::Vec3(0, 2.5f, 0));
    Frames(1);
    ASSERT_TRUE(shadow->blob->enabled());
    EXPECT_LT(shadow->blob->size.x, restSize);
    EXPECT_LT(shadow->blob->color.a, restAlpha);
    EXPECT_NEAR(shadow->transform().position().y, top, 0.05f) << "still on the tile, not under the ball";

    ball.SetPosition(rest + engine::Vec3(30, 0, 0));  // beside the track: nothing below
    Frames(1);
    // With no tile below, the shadow is switched off rather than left at the last tile's height.
    EXPECT_FALSE(shadow->blob->enabled());
}
