/*
 * Checks the small helpers for text, random numbers, pictures, version numbers and files. The
 * first group uses plain TEST because it needs only arguments and results, while the last group
 * runs on the game fixture, since it builds scene objects or uses the data folder. Some of those
 * tests install static hooks or set a global folder, so the hooks are put back to null before the
 * test ends.
 */
#include "game/data/Util.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/platform/Application.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include <unistd.h>
#include "game/data/ZarnHelper.h"
#include "game/data/utils/FileUtilities.h"
#include "game/data/utils/VersionText.h"
#include "tests/game/GameFixture.h"

using Velmora::Utils::VersionText;

namespace {

TEST(Util, FileNameToTitleCutsNamesOfTwentyThreeOrMore) {
    struct Case {
        std::string name, title;
    };
    // Length is counted in characters, not bytes. The last row has 11 + 1 + 10 = 22 characters in
    // 24 bytes and stays whole. The fourth has 12 letters and 11 dashes, 23 in all, so it is cut
    // after 22, which leaves a space before the dots.
    const Case cases[] = {
        {"my-song_name,live", "my song name live"},
        {std::string(22, 'a'), std::string(22, 'a')},
        {std::string(23, 'b'), std::string(22, 'b') + "..."},
        {"a-b-c-d-e-f-g-h-i-j-k-l", "a b c d e f g h i j k " + std::string("...")},
        {"", ""},
        {"\xC3\xA9" + std::string(22, 'c'), "\xC3\xA9" + std::string(21, 'c') + "..."},
        {std::string(11, 'x') + "\xE2\x99\xAB" + std::string(10, 'x'),
         std::string(11, 'x') + "\xE2\x99\xAB" + std::string(10, 'x')},
    };
    for (const Case& c : cases) EXPECT_EQ(Util::FileNameToTitle(c.name), c.title) << c.name;
}

// Every ".mp3" is removed, not just the one at the end, so a name with one in the middle cannot be
// recovered from its board id. "Total" is not a song and gets no extension.
TEST(Util, BoardIdsDropEveryMp3AndTotalStaysTotal) {
    EXPECT_EQ(Util::SongToBoardId("a.mp3b.mp3"), "ab");
    EXPECT_EQ(Util::SongToBoardId("plain"), "plain");
    EXPECT_EQ(Util::BoardToSongId("song"), "song.mp3");
    EXPECT_EQ(Util::BoardToSongId("Total"), "Total");
}

TEST(Util, Base64RoundTripsAndRefusesMalformedText) {
    for (std::string text : {"", "f", "fo", "foo", "Ünïcödé/path with spaces.mp3"})
        EXPECT_EQ(Util::Base64Decode(Util::Base64Encode(text)), text);
    EXPECT_EQ(Util::Base64Encode("foobar"), "Zm9vYmFy");
    // These fail for different reasons: a length that is not a multiple of four, a character
    // outside the alphabet, padding in the wrong place or too much of it, and a trailing line
    // break.
    for (std::string bad : {"Zm9", "Zm9v!A==", "=Zm9", "Zg=a", "Z===", "Zm9vYmFy\n"})
        EXPECT_FALSE(Util::TryBase64Decode(bad).has_value()) << bad;
}

TEST(Util, RandomHelpersStayInTheirRanges) {
    // A fixed seed makes every run draw the same numbers.
    engine::Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(Util::Rand(0), 0);
        // Rand includes its upper bound, so 3 is a valid result, whereas RandomExclude below stops
        // before its own.
        int r = Util::Rand(3);
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 3);
        int e = Util::RandomExclude(0, 5, 2);
        ASSERT_NE(e, 2);
        ASSERT_GE(e, 0);
        ASSERT_LT(e, 5);
        seen.insert(e);
        int z = ZarnHelper::RandomIgnoreNumber(0, 6, {1, 3, 5});
        // Leaving 1, 3 and 5 out of 0 to 5 keeps only the even numbers.
        ASSERT_EQ(z % 2, 0);
    }
    // Shows that each allowed number really turns up, which the range checks alone would not.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 3, 4}));
    auto drawn = ZarnHelper::RandomListIgnoreNumber(0, 10, 7, {0});
    // A set drops duplicates, so a size of 7 means that no number was drawn twice.
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), 7u);
    EXPECT_EQ(ZarnHelper::RandomListIgnoreNumber(0, 3, 9, {}).size(), 3u) << "never more than the candidates";
}

TEST(Util, ShuffleSwapsTwoElementsAboutHalfTheTime) {
    engine::Random::InitState(3);
    int swapped = 0;
    for (int i = 0; i < 4000; ++i) {
        std::vector<int> v{1, 2};
        ZarnHelper::Shuffle(v);
        swapped += v[0] == 2;
    }
    // For a fair shuffle of 4000 pairs the standard deviation is about 0.008, so 0.05 leaves ample
    // room while still catching a clear bias.
    EXPECT_NEAR(swapped / 4000.0, 0.5, 0.05);
}

TEST(Util, SizesClampToTheirBounds) {
    EXPECT_FLOAT_EQ(ZarnHelper::ScaleToFitSize(200, 100, 100, 0), 0.5f);
    EXPECT_EQ(ZarnHelper::ClampeSizeDelta({50, 50}, {100, 100}), engine::Vec2(50, 50));
    // When both sides are too large, the result is the bound itself and the proportions are lost.
    // When only one is, the other shrinks with it: 200 by 50 is halved to 100 by 25.
    EXPECT_EQ(ZarnHelper::ClampeSizeDelta({200, 300}, {100, 100}), engine::Vec2(100, 100));
    EXPECT_EQ(ZarnHelper::ClampeSizeDelta({200, 50}, {100, 100}), engine::Vec2(100, 25));
    EXPECT_EQ(ZarnHelper::ClampeSizeDelta({50, 200}, {100, 100}), engine::Vec2(25, 100));
    EXPECT_EQ(ZarnHelper::CalculateTomorrow({2026, 12, 31, 23, 59, 59}), engine::DateTime(2027, 1, 1));
}

TEST(Util, RoundAndScaledPicturesKeepTheirPixelsWhereTheyShould) {
    std::vector<uint8_t> px(8 * 8 * 4, 255);
    engine::Texture square(8, 8, px);
    auto round = Util::RoundTexture(square);
    EXPECT_EQ(round->pixels()[0 + 3], 0) << "a corner is cleared";
    // Four bytes per pixel, with alpha last: pixel (3, 3) starts at (3 * 8 + 3) * 4 = 108, and its
    // alpha is byte 111.
    size_t centre = (3 * 8 + 3) * 4;
    EXPECT_EQ(round->pixels()[centre + 3], 255);
    auto scaled = ZarnHelper::ScaleTexture(square, 3, 5);
    EXPECT_EQ(scaled->width(), 3);
    EXPECT_EQ(scaled->height(), 5);
    EXPECT_EQ(ZarnHelper::ScaleTexture(square, 0, -2)->width(), 1) << "a degenerate size gives one pixel";
}

TEST(Util, VersionTextsCompareNumberByNumber) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    // Parts compare as numbers, so 2.10 is above 2.9, and a missing part counts as 0. A part that
    // is unreadable, negative or too long for a number also counts as 0, which is why the
    // twenty-digit version ranks below 1.
    const Case cases[] = {
        {"2.0", "2.1", -1}, {"2.10", "2.9", 1},  {"2.0", "2", 0},    {"2..1", "2.0.1", 0},
        {"", "0", 0},       {"x.y", "0.0", 0},   {"3.0", "2.99", 1}, {"99999999999999999999", "1", -1},
        {"1.-1", "1.0", 0}, {" 2 . 1", "2.1", 0}};
    for (const Case& c : cases) EXPECT_EQ(VersionText::Compare(c.a, c.b), c.order) << c.a << " vs " << c.b;
}

class UtilSceneTest : public GameTest {};

TEST_F(UtilSceneTest, APopupWithoutAScreenIsNotCreated) {
    bool built = false;
    engine::Prefabs::Register("MessagePopup", [&](engine::Transform* parent) {
        built = true;
        return engine::GameObject::Create("MessagePopup", parent);
    });
    EXPECT_EQ(Util::ShowPopUp("MessagePopup"), nullptr);
    Util::ShowMessage("hello", 0);
    EXPECT_FALSE(built);
    auto* root = engine::GameObject::Create("Home");
    // Without this hook there is no screen to attach to, and the prefab's builder was not even
    // called.
    Util::popupParent = [root] { return &root->transform(); };
    engine::GameObject* popup = Util::ShowPopUp("MessagePopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->transform().parent(), &root->transform());
    EXPECT_EQ(Util::ShowPopUp("NoSuchPopup"), nullptr);
    Util::popupParent = nullptr;
}

TEST_F(UtilSceneTest, TheSongListKeepsRoomForTheBannerUnlessItFailed) {
    auto* tab = engine::GameObject::Create("Tab");
    tab->AddComponent<engine::RectTransform>();
    // The list is looked up by its name, so this text has to match the one used in
    // UpdateBannerContent.
    auto* list = engine::GameObject::Create("ScrollView ListSong", &tab->transform());
    auto* rect = list->AddComponent<engine::RectTransform>();
    rect->Stretch();
    Util::UpdateBannerContent(tab->transform());
    EXPECT_FLOAT_EQ(rect->offsetMin().y, 80);
    // The second call must take back the 80 already reserved, not merely avoid adding it again.
    Util::bannerFailed = [] { return true; };
    Util::UpdateBannerContent(tab->transform());
    EXPECT_FLOAT_EQ(rect->offsetMin().y, 0);
    Util::bannerFailed = nullptr;
    auto* empty = engine::GameObject::Create("Empty");
    Util::UpdateBannerContent(empty->transform());  // no list: nothing to do
}

TEST_F(UtilSceneTest, FilesLiveInTheDataFolder) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("velmora-files-" + std::to_string(::getpid()));
    engine::Application::SetDataFolder(folder.string());
    using Velmora::Utils::FileUtilities;
    EXPECT_FALSE(FileUtilities::IsFileExist(""));
    EXPECT_FALSE(FileUtilities::SaveFile({1, 2}, "").has_value());
    // Neither "sub" nor "dir" exists yet, so saving has to create the folders on the way.
    auto saved = FileUtilities::SaveFile({1, 2, 3}, "sub/dir/x.bin");
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, FileUtilities::GetWritablePath("sub/dir/x.bin"));
    EXPECT_EQ(FileUtilities::LoadFile("sub/dir/x.bin"), (Velmora::Utils::Bytes{1, 2, 3}));
    FileUtilities::DeleteFile("sub/dir/x.bin");
    EXPECT_FALSE(FileUtilities::LoadFile("sub/dir/x.bin").has_value());
    EXPECT_TRUE(Util::CanReadDirectory(folder.string()));
    EXPECT_FALSE(Util::CanReadDirectory((folder / "missing").string()));
    EXPECT_EQ(Util::GetParentFolder((folder / "sub").string()), folder.string());
    // 2 * 2 pixels of four bytes each make the 16 bytes.
    engine::Texture picture(2, 2, std::vector<uint8_t>(16, 200));
    std::string png = (folder / "p.png").string();
    ASSERT_TRUE(ZarnHelper::SaveTextureToFile(picture, png));
    auto loaded = ZarnHelper::LoadTextureFromFile((folder / "p").string());
    ASSERT_NE(loaded, nullptr) << "found with .png appended";
    // PNG is lossless, so the pixels must come back exactly equal.
    EXPECT_EQ(loaded->pixels(), picture.pixels());
    EXPECT_EQ(ZarnHelper::LoadTextureFromFile((folder / "none").string()), nullptr);
    fs::remove_all(folder);
}

}  // namespace
