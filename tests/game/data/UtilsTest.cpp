/*
 * Exercises the small data helpers: name registration for kept objects, the two singleton forms,
 * analytics event records and the frame rate display. The tests that need live objects derive from
 * GameTest and advance the engine with Frame(), because destruction and singleton creation are
 * checked across frames. The event and display tests run on plain values and need no scene.
 */
#include <gtest/gtest.h>

#include "game/data/utils/CustomEvent.h"
#include "game/data/utils/CustomEventInt.h"
#include "game/data/utils/GlobalData.h"
#include "game/data/utils/HUDFPS.h"
#include "game/data/utils/Singleton.h"
#include "game/data/utils/SingletonMono.h"
#include "tests/game/GameFixture.h"

using namespace Velmora::Utils;

namespace {

class Counter : public engine::Component {};

class UtilsTest : public GameTest {};

// The duplicate is already marked for destruction when its component is added. Checking the name
// after Frame() shows that the duplicate's removal does not release the first object's
// registration.
TEST_F(UtilsTest, GlobalDataKeepsOneObjectPerName) {
    auto* first = engine::GameObject::Create("Keeper");
    first->AddComponent<GlobalData>();
    auto* second = engine::GameObject::Create("Keeper");
    second->AddComponent<GlobalData>();
    EXPECT_TRUE(first->persistent());
    EXPECT_TRUE(second->destroying());
    Frame();
    EXPECT_TRUE(GlobalData::IsRegistered("Keeper"));
    engine::Destroy(first);
    Frame();
    EXPECT_FALSE(GlobalData::IsRegistered("Keeper")) << "a destroyed keeper frees its name";
}

TEST_F(UtilsTest, SingletonMonoFindsOrCreatesOneComponent) {
    EXPECT_EQ(SingletonMono<Counter>::Instance(), nullptr) << "not running yet";
    Frame();
    Counter* made = SingletonMono<Counter>::Instance();
    ASSERT_NE(made, nullptr);
    // rfind with start position 0 can match only at the beginning, so 0 means the name has this
    // prefix.
    EXPECT_EQ(made->gameObject()->name.rfind("[@", 0), 0u) << made->gameObject()->name;
    EXPECT_EQ(SingletonMono<Counter>::Instance(), made);
    EXPECT_EQ(&Singleton<std::string>::Instance(), &Singleton<std::string>::Instance());
}

TEST(Utils, EventRecordsStartWithTheirParameters) {
    CustomEvent plain("a");
    EXPECT_TRUE(plain.eventParams.empty());
    CustomEvent one("b", "k", "v");
    EXPECT_EQ(one.eventParams.at("k"), "v");
    CustomEventInt none("c", std::nullopt);
    EXPECT_TRUE(none.eventParams.empty());
    CustomEventInt map("d", std::map<std::string, int>{{"n", 3}});
    EXPECT_EQ(map.eventParams.at("n"), 3);
}

TEST(Utils, TheFrameRateDisplayAveragesAndColours) {
    HUDFPS hud;
    // Thirty calls of 1/60 s add up to half a second of samples, enough for a reading to appear.
    for (int i = 0; i < 30; ++i) hud.AddFrame(1.0f, 1.0f / 60);
    EXPECT_EQ(hud.sFPS(), "60.0 FPS");
    EXPECT_EQ(hud.color(), engine::Color(0, 1, 0, 1));
    // 12.345f is stored slightly above 12.345, so two decimals round up to 12.35.
    EXPECT_EQ(HUDFPS::Format(12.345f, 2), "12.35 FPS");
    EXPECT_EQ(HUDFPS::Format(9.0f, 99), "9.0000000000 FPS") << "decimals clamped to 10";
    EXPECT_EQ(HUDFPS::ColorFor(10.5f), engine::Color(1, 0, 0, 1));
    // The red range starts strictly above 10: 10.5 is red, while exactly 10 is still yellow.
    EXPECT_EQ(HUDFPS::ColorFor(10.0f), engine::Color(1, 0.922f, 0.016f, 1));
}

}  // namespace
