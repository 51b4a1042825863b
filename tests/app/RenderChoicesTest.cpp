/*
 * Follows the two rendering options from the command line through RenderChoices::Apply to the
 * Renderer and the stored preferences, and back from those preferences on a later start.
 * Preferences and Renderer settings are shared by the whole process, so the fixture resets both
 * before and after each test. The later start is played in one process by putting the Renderer
 * back by hand and applying an empty command line.
 */
#include "app/RenderChoices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/storage/Prefs.h"

using namespace engine;

namespace {

class RenderChoicesTest : public ::testing::Test {
  protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        Prefs::DeleteAll();
        Renderer::SetRenderScale(1);
        Renderer::SetAntiAliasing(true);
    }
    // A refused command line is reported as a test failure, and the test goes on with default
    // options instead of dereferencing an empty optional.
    static AppOptions Parsed(std::vector<std::string> args) {
        std::string error;
        auto options = AppOptions::Parse(args, error);
        EXPECT_TRUE(options) << error;
        return options ? *options : AppOptions{};
    }
};

TEST_F(RenderChoicesTest, TheCommandLineTakesOnlyAScaleFromHalfToOneAndOnOrOff) {
    const std::vector<std::vector<std::string>> refused = {
        {"--render-scale", "0.4"}, {"--render-scale", "1.01"}, {"--render-scale", "half"},
        {"--render-scale", ""},    {"--render-scale", "nan"},  {"--anti-aliasing", "yes"},
        {"--render-scale"},
    };
    for (const auto& args : refused) {
        std::string error;
        EXPECT_FALSE(AppOptions::Parse(args, error)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        // The message has to name the option at fault, also when its value is missing altogether,
        // as in the last case.
        EXPECT_NE(error.find(args[0]), std::string::npos) << error;
    }
    AppOptions o = Parsed({"--render-scale", "0.5", "--anti-aliasing", "off"});
    EXPECT_FLOAT_EQ(o.renderScale, 0.5f);
    EXPECT_EQ(o.antiAliasing, 0);
}

TEST_F(RenderChoicesTest, AChoiceIsStoredForLaterStartsAndAStoredValueOutOfRangeIsRefused) {
    RenderChoices::Apply(Parsed({}));
    EXPECT_FLOAT_EQ(Renderer::renderScale(), 1.0f) << "the default";
    EXPECT_TRUE(Renderer::antiAliasing());

    RenderChoices::Apply(Parsed({"--render-scale", "0.75", "--anti-aliasing", "off"}));
    // With the Renderer back at 1 and on, the 0.75 and off expected below can come only from what
    // the earlier Apply stored.
    Renderer::SetRenderScale(1);
    Renderer::SetAntiAliasing(true);
    RenderChoices::Apply(Parsed({}));  // a later start without the options
    EXPECT_FLOAT_EQ(Renderer::renderScale(), 0.75f);
    EXPECT_FALSE(Renderer::antiAliasing());

    // The Renderer still holds 0.75 and off here, so reading 1 and on afterwards shows that Apply
    // set the defaults and did not merely ignore the stored 3.0 and 7.
    Prefs::SetFloat(RenderChoices::kRenderScaleKey, 3.0f);
    Prefs::SetInt(RenderChoices::kAntiAliasingKey, 7);
    RenderChoices::Apply(Parsed({}));
    EXPECT_FLOAT_EQ(Renderer::renderScale(), 1.0f);
    EXPECT_TRUE(Renderer::antiAliasing());
}

}  // namespace
