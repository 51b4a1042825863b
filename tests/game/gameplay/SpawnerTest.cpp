/*
 * Checks how the track lays tiles, places one again, adds decoys, diamonds and labels, and times
 * the start of the music. Most tests set spawnCount, the mode or a remote value, then either ask
 * the track for its offsets or place the last tile again through Recycle and look at the result.
 * Each placement moves spawnCount on by one, and both the level and the tile's distance come from
 * it, so a test that needs a fixed level sets it again before every tile. Random choices are
 * judged by their share over thousands of placements.
 */
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "tests/game/gameplay/GameplayFixture.h"

namespace {

// The scene is not built in SetUp, because tests choose the song and challenge options first.
// Tests that compare several scenes call SetUp and Build again within their loop.
class Track : public GameplayTest {
  protected:
    // The tests index the tiles from 0 to 4, so a scene with another number of tiles is reported
    // here first.
    void Build(SceneOptions o = {}) {
        BuildScene(o);
        ASSERT_EQ(track->blockList.size(), 5u);
    }
    float X(const Block& bl) const { return bl.obj->transform().position().x; }
    float Z(const Block& bl) const { return bl.obj->transform().position().z; }
    // Places the last real tile again as the next one, the way the collector recycles a passed tile.
    Block& Recycle() {
        // It is the same Block every time, so whatever a caller wants to know about one placement
        // must be read before the next call.
        Block& bl = track->blockList.back();
        track->spawn(bl);
        return bl;
    }
    // Rows are 9 units apart, so the small tolerance only absorbs rounding and cannot take in a
    // decoy of a neighbouring row.
    std::vector<const Block*> ActiveDecoysAt(float z) const {
        std::vector<const Block*> out;
        for (const Block& c : track->cloneList)
            if (c.obj->activeSelf() && std::fabs(Z(c) - z) < 1e-3f) out.push_back(&c);
        return out;
    }
};

// The 14 offsets a tile is drawn from: the middle, five steps from min towards max, then max eight
// times, which makes the far offset the most frequent. For 1 and 4 that is 0, 1, 1.6, 2.2, 2.8,
// 3.4 and eight times 4. The vectors are compared exactly, so even another order of the arithmetic
// could fail through rounding.
std::vector<float> Expected14(float min, float max) {
    const float d = max - min;
    std::vector<float> v{0, min, min + 0.2f * d, min + 0.4f * d, min + 0.6f * d, min + 0.8f * d};
    v.insert(v.end(), 8, max);
    return v;
}

TEST_F(Track, LanesWidenWithTheDistanceLevelAndTakeTheWidestInEndlessMode) {
    Build();
    struct Case {
        int spawnCount;
        int endless;
        float min, max;
    };
    // A level is 20 tiles long: 19 is still level 0, 20 is level 1, and from level 3 the range
    // stays at 4 to 5. Division drops the fraction towards zero, so -1 also counts as level 0,
    // while -20 is level -1 and gives no offset. Endless mode ignores the level altogether.
    const Case cases[] = {
        {-1, 0, 1, 4}, {0, 0, 1, 4},   {19, 0, 1, 4},  {20, 0, 2, 5},  {39, 0, 2, 5}, {40, 0, 3, 5},
        {59, 0, 3, 5}, {60, 0, 4, 5},  {500, 0, 4, 5}, {-20, 0, 0, 0},  // a continue far back: no offset
        {0, 1, 4, 5},  {-20, 1, 4, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "spawnCount " << c.spawnCount << " endless " << c.endless);
        track->spawnCount = c.spawnCount;
        ph->endlessMode = c.endless;
        EXPECT_EQ(track->GetMapPositions(), Expected14(c.min, c.max));
    }
    ph->endlessMode = 0;
    // There is nothing to divide by here, so the first level's range has to hold at any distance.
    RemoteVariables::Distance_Interval = 0;  // no levels at all
    track->spawnCount = 70;
    EXPECT_EQ(track->GetMapPositions(), Expected14(1, 4));
}

TEST_F(Track, SideBySideLanesNeverOverlapTheWidestTile) {
    Build();
    track->gamePlay = GAME_PLAY::GRID2;
    track->spawnCount = 25;  // level 1: at most 5 apart, tiles up to 6 wide
    // The lane spacing is the larger of the level's far offset and the widest tile plus a gap of
    // 0.1. Here 6 + 0.1 beats 5; below, the far offset of 8 beats 6.1.
    EXPECT_EQ(track->GetMapPositions(), (std::vector<float>{-6.1f, 0, 6.1f}));
    RemoteVariables::Distance_MinMax2 = {2, 8};
    EXPECT_EQ(track->GetMapPositions(), (std::vector<float>{-8, 0, 8}));
}

TEST_F(Track, TheFirstThreeTilesAreCentredAndTheFourthTakesTheFarOffset) {
    Build();
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(Z(track->blockList[i]), 9.0f * i);
    EXPECT_EQ(X(track->blockList[0]), 0);
    EXPECT_EQ(X(track->blockList[1]), 0);
    EXPECT_EQ(X(track->blockList[2]), 0);
    EXPECT_EQ(X(track->blockList[3]), 4);  // the last two entries are the far offset; right of centre
    // The count is the number of the last tile laid, counted from 0, so it is 4 after five tiles.
    EXPECT_EQ(track->spawnCount, 4);
    EXPECT_EQ(ball->transform().position(), engine::Vec3(0, 0.2f, 0));
}

TEST_F(Track, AfterATileOnTheRightTheNextGoesLeftSevenTimesInEight) {
    Build();
    int afterRight = 0, stayedRight = 0;
    for (int i = 0; i < 4000; ++i) {
        track->spawnCount = 10;  // keep the level fixed
        // Read before Recycle, because placing the tile replaces it with the new tile's position.
        const float before = track->prevPosX;
        const float x = X(Recycle());
        if (before <= 0) {
            // A tile in the middle has no side and is left out of the count. The rule is
            // one-sided: from the left or the middle the next tile goes right or stays central,
            // and only after a right one is the side drawn.
            EXPECT_GE(x, 0) << "after a tile on the left or in the middle the next never goes left";
        } else if (x != 0) {
            ++afterRight;
            stayedRight += x > 0;
        }
    }
    ASSERT_GT(afterRight, 1000);
    // With 1000 samples the share has a standard deviation of about 0.01, so the tolerance of 0.03
    // leaves room for chance.
    EXPECT_NEAR(static_cast<double>(stayedRight) / afterRight, 1.0 / 8, 0.03);
}

TEST_F(Track, DecoyStretchesFollowTheLevelOnlyWhenTheChallengeIsOpen) {
    for (bool open : {true, false}) {
        SCOPED_TRACE(open);
        SetUp();
        SceneOptions o;
        o.newChallenge = open;
        Build(o);
        EXPECT_EQ(track->cloneList.size(), open ? 12u : 0u);
        struct Case {
            int spawnCount;
            GAME_PLAY mode;
        };
        // Even levels have no decoys and odd ones alternate: levels 1 and 5 give two lanes, 3 and
        // 7 three. The last case, 179, is still level 8, and 179 / 20 is rounded down.
        const Case cases[] = {{0, GAME_PLAY::NORMAL},  {20, GAME_PLAY::GRID2},  {40, GAME_PLAY::NORMAL},
                              {60, GAME_PLAY::GRID3},  {80, GAME_PLAY::NORMAL}, {100, GAME_PLAY::GRID2},
                              {140, GAME_PLAY::GRID3}, {179, GAME_PLAY::NORMAL}};
        for (const Case& c : cases) {
            track->spawnCount = c.spawnCount;
            track->onGame();
            EXPECT_EQ(track->gamePlay, open ? c.mode : GAME_PLAY::NORMAL) << c.spawnCount;
        }
        // Put in by hand because the last case left NORMAL, from which a kept mode could not be
        // told from a reset one. -25 / 20 gives level -1.
        track->gamePlay = GAME_PLAY::GRID2;
        track->spawnCount = -25;  // a negative level keeps the mode
        track->onGame();
        EXPECT_EQ(track->gamePlay, GAME_PLAY::GRID2);
        TearDown();
    }
}

TEST_F(Track, TwoLaneStretchesAddOneDecoyAndThreeLaneStretchesTwo) {
    SceneOptions o;
    o.newChallenge = true;
    Build(o);
    const float b = 6.1f;
    for (int i = 0; i < 200; ++i) {
        // Going back to 25 puts every round's tile at the same distance, so decoys still on from
        // the round before would be counted again.
        for (Block& c : track->cloneList) c.obj->SetActive(false);
        track->gamePlay = i % 2 ? GAME_PLAY::GRID3 : GAME_PLAY::GRID2;
        track->spawnCount = 25;
        Block& bl = Recycle();
        const float x = X(bl);
        auto decoys = ActiveDecoysAt(Z(bl));
        if (track->gamePlay == GAME_PLAY::GRID2) {
            ASSERT_EQ(decoys.size(), 1u);
            // Beside a tile on either side the decoy takes the middle; beside a middle tile the left.
            EXPECT_FLOAT_EQ(X(*decoys[0]), x == 0 ? -b : 0);
        } else {
            ASSERT_EQ(decoys.size(), 2u);
            // The real tile may take any of the three lanes. Sorting makes the check independent
            // of that: together the tile and its decoys must fill each lane exactly once.
            std::vector<float> lanes{x, X(*decoys[0]), X(*decoys[1])};
            std::sort(lanes.begin(), lanes.end());
            EXPECT_EQ(lanes, (std::vector<float>{-b, 0, b}));
        }
        for (const Block* d : decoys) {
            EXPECT_EQ(d->sq->tag, GAMETAG::BlockClone);
            EXPECT_FALSE(d->pj->isMoving) << "tiles move only outside decoy stretches";
        }
    }
}

TEST_F(Track, TheDiamondComesOnAboutOneTileInTenAndNeverBelowARateOfTwo) {
    struct Case {
        int rate;
        float timeScale;
        double share;
    };
    // The chance is one in rate times time scale: 5 x 1.2 gives one in six. 1 x 1.9 and 2 x 0.9
    // both stay below two, and then no diamond is placed at all.
    for (const Case& c : {Case{10, 1, 0.1}, Case{5, 1.2f, 1.0 / 6}, Case{1, 1.9f, 0}, Case{2, 0.9f, 0}}) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << " time scale " << c.timeScale);
        SetUp();
        Build();
        EXPECT_FALSE(track->diamond->activeSelf()) << "never in the first layout";
        RemoteVariables::DiamondsRate = c.rate;
        ph->timeScale = c.timeScale;
        int placed = 0;
        const int n = 6000;
        for (int i = 0; i < n; ++i) {
            // The holder stays on after a placement, so it is switched off first; otherwise one
            // diamond would count for all tiles after it.
            track->diamond->SetActive(false);
            Block& bl = Recycle();
            if (track->diamond->activeSelf()) {
                ++placed;
                EXPECT_EQ(track->diamond->transform().parent(), &bl.obj->transform());
            }
        }
        EXPECT_NEAR(static_cast<double>(placed) / n, c.share, 0.02);
        TearDown();
    }
}

TEST_F(Track, TheRecordAndTheSongEndMarkTheirTilesAndShareOneByMovingTheRecordOn) {
    Build();
    // Text counts only while the label's object is on, even if it still holds words from an
    // earlier use.
    auto labelOf = [](const Block& bl) {
        return bl.text->gameObject()->activeSelf() ? bl.text->GetText() : std::string();
    };
    track->bestScore = 8;
    std::vector<std::string> labels;
    for (int n = 5; n <= 9; ++n) labels.push_back(labelOf(Recycle()));
    EXPECT_EQ(labels, (std::vector<std::string>{"", "", "", "NEW HIGHSCORE", ""}));
    Block& wide = track->blockList.back();
    // The next tile is number 8 again, the record. It is 10.5 wide, the full sweep of 4.5 to
    // either side plus a normal tile's 1.5, and it lies in the middle.
    track->spawnCount = 7;
    track->spawn(wide);
    EXPECT_EQ(wide.sq->transform().localScale(), engine::Vec3(2 * 4.5f + 1.5f, 0.6f, 4));
    EXPECT_EQ(X(wide), 0);
    EXPECT_FALSE(wide.perfect->activeSelf());

    // The song's end and the record on the same tile: the end mark wins, the record moves on.
    track->spawnCount = 11;
    // The next tile is 12, equal to the best score. The end mark takes it, the record goes to 13,
    // and 14 stays bare, so neither label is shown twice.
    track->bestScore = 12;
    track->endlessMode = true;
    EXPECT_EQ(labelOf(Recycle()), "ENDLESS MODE");
    EXPECT_EQ(labelOf(Recycle()), "NEW HIGHSCORE");
    EXPECT_EQ(labelOf(Recycle()), "");
    EXPECT_EQ(track->spawnCount, 14);

    // A best score within the first layout never gets a tile.
    track->bestScore = 3;
    // The end mark's state from the part above is cleared, and the count is set to -1 so that
    // generate numbers its first tile 0.
    track->showedEndlessModeText = false;
    track->endlessMode = false;
    track->spawnCount = -1;
    track->generate();
    for (const Block& bl : track->blockList) EXPECT_EQ(labelOf(bl), "");
}

TEST_F(Track, AScoreOfEveryBeatEarnsThreeStarsOnEveryBundledSong) {
    // The bundled songs as the game decodes them: tempo, start time and length in samples at 44.1 kHz.
    struct Song {
        const char* name;
        float bpm;
        float startTime;
        long long frames;
        int beats;  // from the run's first beat to the song's end
    };
    const Song songs[] = {
        {"Veraduv Ovuru Zizeredav", 124, 0.5f, 5484760, 257},
        {"Amber Skyline", 112, 1.0f, 5714100, 241},
        {"Paper Lanterns", 84, 1.5f, 6114150, 193},
        {"Neon Tidepool", 126, 0.25f, 5051025, 241},
        {"Velvet Motorway", 118, 0.75f, 5414770, 241},
        {"Glass Orchard", 96, 2.0f, 5821200, 209},
        {"Coral Circuit", 170, 0.375f, 4997243, 321},
        {"Honeycomb Heights", 104, 1.25f, 5347125, 209},
        {"Lantern Drift", 80, 0.875f, 6388988, 193},
        {"Starling Run", 160, 1.5f, 5358150, 321},
        {"Midnight Marmalade", 122, 0.5f, 5574312, 257},
        {"Cobalt Bloom", 128, 1.0f, 4674600, 225},
        {"Silver Meadow", 90, 0.625f, 6613163, 225},
        {"Rooftop Fireflies", 145, 0.25f, 5266528, 289},
        {"Kestrel Bay", 150, 1.75f, 4593015, 257},
        {"Sunday Tangerine", 115, 1.125f, 5203560, 225},
        {"Quiet Comet", 100, 0.2f, 5089140, 193},
        {"Harbor Lights at Dawn", 87.5f, 1.0f, 5850180, 193},
    };
    for (const Song& song : songs) {
        SCOPED_TRACE(song.name);
        SetUp();
        SceneOptions o;
        o.bpm = song.bpm;
        o.startTime = song.startTime;
        o.songSeconds = song.frames / 44100.0;
        Build(o);
        // The run begins one beat before the start time, which adds one beat. For the first song
        // 5484760 / 44100 = 124.371 s, less 0.5 s, holds 256 beats of 60 / 124 s, which makes 257.
        // The result may miss the whole number slightly, and that must not cost the third star.
        EXPECT_NEAR(track->Beats(), song.beats, 1e-4);
        const int b = song.beats;
        // Adding 9 before dividing by 10 rounds up in whole numbers: for 257 beats 0.6 is 154.2,
        // so two stars need 155, and 0.3 is 77.1, so one star needs 78.
        const int twoStars = (6 * b + 9) / 10, oneStar = (3 * b + 9) / 10;  // 0.6 and 0.3 of b, rounded up
        const std::pair<int, int> scoreStars[] = {
            {b, 3}, {b - 1, 2}, {twoStars, 2}, {twoStars - 1, 1}, {oneStar, 1}, {oneStar - 1, 0}};
        for (auto [score, stars] : scoreStars) {
            controller->score = score;
            EXPECT_EQ(controller->GetStars(), stars) << "score " << score;
        }
    }
}

TEST_F(Track, TheMusicStartsOneBeatBeforeTheSongsStartTime) {
    SceneOptions o;
    o.startTime = 0.2f;  // 120 bpm: one beat before is 0.3 s before the song's beginning
    Build(o);
    // A beat lasts 0.5 s, so 0.2 - 0.5 = -0.3. The run is longer than the song by that wait, which
    // gives 60.3.
    EXPECT_FLOAT_EQ(track->delayTime, -0.3f);
    EXPECT_FLOAT_EQ(track->fullTime, 60.3f);
    track->gameStart();
    Frames(17);  // 0.283 s
    EXPECT_FALSE(music->IsPlaying());
    // 19 frames are 0.317 s, just past the wait of 0.3 s, so the song has hardly begun.
    Frames(2);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_LT(music->GetPosition(), 0.05f);
}

TEST_F(Track, ASongStartingWithinABeatWaitsAtTheGamesSpeedAndStartsWhereTheWaitOvershot) {
    SceneOptions o;
    o.startTime = 0.2f;  // 120 bpm: the music starts 0.3 s of song before the song's beginning
    Build(o);
    // At the game's speed s, the music (sped up with it) is at -0.3 + s x (t - start) at every frame
    // t after the start, whichever frame ended the wait. 0.5 s after the start that is s / 2 - 0.3.
    for (float speed : {1.0f, 1.25f, 1.6f}) {
        SCOPED_TRACE(speed);
        // The round before left the music playing, which would hide the silent wait at the start
        // of this one.
        music->SmoothStop(0);
        ph->UpdateTimeScale(speed);
        std::vector<float> heard;  // the music position the game reads, by frame
        engine::FrameLoop::AddHook(engine::FramePhase::Physics, "start", [&] {
            // -1 stands for silence. The value is taken before PlayMusic is called, so heard[0]
            // belongs to the frame of the start and heard[30] comes 30 frames, or 0.5 s, later.
            heard.push_back(music->IsPlaying() ? music->GetPosition() : -1.0f);
            if (heard.size() == 1) track->PlayMusic(false);  // as at an endless restart, inside a frame
        });
        Frames(32);
        engine::FrameLoop::RemoveHook("start");
        EXPECT_LT(heard[1], 0) << "silent at first";
        EXPECT_NEAR(heard[30], speed / 2 - 0.3f, 1e-4);
    }
}

TEST_F(Track, AContinueLaysAStraightStillLineFromATrackLengthBack) {
    SceneOptions o;
    o.newChallenge = true;
    Build(o);
    track->spawnCount = 40;
    // Motion and a decoy are switched on by hand, so that the checks below prove the continue
    // clears them.
    for (Block& bl : track->blockList) bl.pj->isMoving = true;
    track->cloneList[0].obj->SetActive(true);
    track->gameContinue();
    EXPECT_EQ(track->spawnCount, 40);  // 5 back, then 5 laid
    for (const Block& bl : track->blockList) {
        EXPECT_EQ(X(bl), 0);
        EXPECT_FALSE(bl.pj->isMoving);
    }
    // The count goes back from 40 to 35 and the first tile laid is number 36, at 9 x 36 = 324. The
    // ball is set down on that one.
    EXPECT_FLOAT_EQ(Z(track->blockList[0]), 9.0f * 36);
    EXPECT_FLOAT_EQ(ball->transform().position().z, 9.0f * 36);
    for (const Block& c : track->cloneList) EXPECT_FALSE(c.obj->activeSelf());
}

TEST_F(Track, ACatalogueSongThatIsOpenToAllNeverGetsDecoyStretches) {
    SceneOptions o;
    o.newChallenge = true;
    o.songType = "OPEN";
    Build(o);
    EXPECT_FALSE(track->isNewChallenge);
    EXPECT_EQ(track->cloneList.size(), 12u) << "the decoys are made, and never placed";
    // 20 is level 1, where an open challenge would give two lanes.
    track->spawnCount = 20;
    track->onGame();
    EXPECT_EQ(track->gamePlay, GAME_PLAY::NORMAL);
}

}  // namespace
