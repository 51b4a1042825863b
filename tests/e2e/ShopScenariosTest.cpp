// The diamond shop through the real binary: the video pack's reward climbing to 40 and starting
// over, the packs moving up once adverts are removed, a pack paying its own amount, a store
// transaction reported again (at once, by a restore, or after a restart) paying nothing more, a
// purchase completed just before the game is killed paid once at the next start, and a shortfall
// opening the shop titled with it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "DriverScript.h"
#include "GameProcess.h"

namespace {

using nlohmann::json;

// The daily gift waiting on a first day opens by itself over the home screen; the back key closes it.
const char* kStart[] = {"setpref intro int 0", "sleep 0.5", "wait 3.5", "catalogue", "sleep 0.5", "frames 3",
                        "waitfor 10 HomeCanvas", "frames 10", "click Accept", "frames 30", "back", "frames 30"};
const std::string kShop = "HomeCanvas/Shop(Clone)/Window/";

Script Started() {
    Script s;
    for (const char* line : kStart) s(line);
    return s;
}

// The stored balance; a new player's 15 until the first change stores it.
int Diamonds(const GameRun& run, size_t index) { return At(run, index).value("value", 15); }

const json& Pack(const json& shop, int id) {
    static const json none = json::object();
    if (!shop.contains("packs")) return none;
    for (const json& pack : shop["packs"])
        if (pack.value("id", -1) == id) return pack;
    return none;
}

TEST(ShopScenarios, TheVideoPackPaysItsRewardThenCountsUpByFiveToFortyAndThenStartsOver) {
    Script s = Started();
    s("popup Shop");
    s("frames 30");
    std::vector<size_t> before, after;
    for (int video = 0; video < 5; ++video) {
        before.push_back(s("prefs diamonds"));
        s("click " + kShop + "Package0/Buy");
        s("frames 2");
        s("ads finish");
        s("wait 1.5");
        after.push_back(s("shop"));
    }
    const size_t last = s("prefs diamonds");
    GameRun run = RunGame({"--headless", "--drive"}, s.text());
    ASSERT_EQ(run.answers.size(), s.size() + 1) << run.rawOutput.substr(0, 3000);

    // 20, 25, 30, 35 are paid in turn; after 35 the label reads 40, after 40 it starts over at 20.
    const int paid[] = {20, 25, 30, 35, 40};
    const char* label[] = {"+25", "+30", "+35", "+40", "+20"};
    for (int video = 0; video < 5; ++video) {
        SCOPED_TRACE(video);
        const int next = video + 1 < 5 ? Diamonds(run, before[video + 1]) : Diamonds(run, last);
        EXPECT_EQ(next - Diamonds(run, before[video]), paid[video]);
        EXPECT_EQ(Pack(At(run, after[video]), 0).value("text", ""), label[video]) << At(run, after[video]).dump();
    }
}

TEST(ShopScenarios, APackPaysItsOwnAmountOnceHoweverOftenTheStoreReportsItsTransaction) {
    const std::string data = FreshDataFolder();
    Script s = Started();
    s("popup Shop");
    s("frames 30");
    const size_t shop = s("shop");
    const size_t start = s("prefs diamonds");
    s("click " + kShop + "Package3/Buy");
    s("frames 2");
    const size_t pending = s("prefs diamonds");
    const size_t completed = s("store complete");
    s("wait 1");
    const size_t paid = s("prefs diamonds");
    const size_t message = s("query HomeCanvas/MessagePopup(Clone)/Window/Message");
    s("store replay");
    s("store restore");
    s("wait 1");
    const size_t repeated = s("prefs diamonds");
    s("click " + kShop + "Package2/Buy");
    s("frames 2");
    s("store cancel");
    s("wait 1");
    const size_t cancelled = s("prefs diamonds");
    GameRun run = RunGame({"--headless", "--drive", "--data-dir", data}, s.text());
    ASSERT_EQ(run.answers.size(), s.size() + 1) << run.rawOutput.substr(0, 3000);

    EXPECT_EQ(Pack(At(run, shop), 3).value("text", ""), "+1,200");
    EXPECT_EQ(Diamonds(run, pending), Diamonds(run, start)) << "nothing is paid before the store completes";
    EXPECT_EQ(Diamonds(run, paid), Diamonds(run, start) + 1200);
    EXPECT_NE(At(run, message).value("text", "").find("Purchase complete"), std::string::npos)
        << At(run, message).dump();
    EXPECT_EQ(Diamonds(run, repeated), Diamonds(run, paid));
    EXPECT_EQ(Diamonds(run, cancelled), Diamonds(run, paid));

    // A restart, and the store reports the same transaction again: still nothing more.
    const std::string transaction = At(run, completed).value("transaction", "");
    ASSERT_FALSE(transaction.empty()) << At(run, completed).dump();
    Script again = Started();
    const size_t restarted = again("prefs diamonds");
    again("store replay " + std::string("diamond2 ") + transaction);
    again("wait 1");
    const size_t replayed = again("prefs diamonds");
    GameRun second = RunGame({"--headless", "--drive", "--data-dir", data}, again.text());
    ASSERT_EQ(second.answers.size(), again.size() + 1) << second.rawOutput.substr(0, 3000);
    EXPECT_EQ(Diamonds(second, restarted), Diamonds(run, paid));
    EXPECT_EQ(Diamonds(second, replayed), Diamonds(run, paid));
}

// The store's answer lands on file and the game is killed before the next frame could credit it.
TEST(ShopScenarios, APurchaseCompletedJustBeforeTheGameIsKilledIsPaidOnceAtTheNextStart) {
    const std::string data = FreshDataFolder();
    const std::vector<std::string> args = {"--headless", "--drive", "--data-dir", data};
    Script s = Started();
    s("popup Shop");
    s("frames 30");
    const size_t start = s("prefs diamonds");
    s("click " + kShop + "Package3/Buy");
    s("frames 2");
    const size_t completed = s("store complete");
    GameRun killed = RunGameThenKill(args, s.commands(), s.size());
    ASSERT_EQ(killed.answers.size(), s.size()) << killed.rawOutput.substr(0, 3000);
    const std::string transaction = At(killed, completed).value("transaction", "");
    ASSERT_FALSE(transaction.empty()) << At(killed, completed).dump();
    const int paid = Diamonds(killed, start) + 1200;

    // The next start is paid; the same transaction reported once more, and a start after that, pay
    // nothing more.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        Script again = Started();
        const size_t restarted = again("prefs diamonds");
        again("store replay diamond2 " + transaction);
        again("wait 1");
        const size_t replayed = again("prefs diamonds");
        GameRun run = RunGame(args, again.text());
        ASSERT_EQ(run.answers.size(), again.size() + 1) << run.rawOutput.substr(0, 3000);
        EXPECT_EQ(Diamonds(run, restarted), paid);
        EXPECT_EQ(Diamonds(run, replayed), paid);
        const json kept = json::parse(std::ifstream(data + "/store_unfinished.json"), nullptr, false);
        EXPECT_TRUE(kept.is_object() && kept["unfinished"] == json::array())
            << "the store keeps nothing once the game has credited it: " << kept.dump();
    }
}

// A purchase left unfinished is paid at the start that also opens the waiting daily gift: the two
// popups show one after the other, never over each other, and each press of the back key closes the
// one shown.
TEST(ShopScenarios, APurchasePaidAtStartUpAndTheDailyGiftShowOneAtATimeAndTheBackKeyClosesEachInTurn) {
    const std::string data = FreshDataFolder();
    const std::vector<std::string> args = {"--headless", "--drive", "--data-dir", data};
    Script first = Started();
    const size_t start = first("prefs diamonds");
    GameRun before = RunGame(args, first.text());
    ASSERT_EQ(before.answers.size(), first.size() + 1) << before.rawOutput.substr(0, 3000);
    std::ofstream(data + "/store_unfinished.json") << R"({"unfinished":[{"product":"diamond2","transaction":"t-1"}]})";

    const std::string gift = "query HomeCanvas/DailyGift(Clone)", message = "query HomeCanvas/MessagePopup(Clone)";
    Script s;
    for (const char* line : {"sleep 0.5", "wait 3.5", "catalogue", "sleep 0.5", "frames 3", "waitfor 10 HomeCanvas"})
        s(line);
    std::vector<std::pair<size_t, size_t>> shown;  // the gift's and the message's answers at each look
    const auto look = [&] { shown.push_back({s(gift), s(message)}); };
    for (int k = 0; k < 12; ++k) {
        s("wait 0.25");
        look();
    }
    s("back");
    for (int k = 0; k < 8; ++k) {
        s("wait 0.25");
        look();
    }
    s("back");
    s("wait 1.5");
    look();
    const size_t paid = s("prefs diamonds");
    GameRun run = RunGame(args, s.text());
    ASSERT_EQ(run.answers.size(), s.size() + 1) << run.rawOutput.substr(0, 3000);

    // Which popup a look saw: 'g' the gift, 'm' the message, '-' neither, '2' both.
    std::string seen;
    for (const auto& [g, m] : shown) {
        const bool isGift = At(run, g).value("active", false), isMessage = At(run, m).value("active", false);
        seen += isGift && isMessage ? '2' : isGift ? 'g' : isMessage ? 'm' : '-';
    }
    EXPECT_EQ(seen.find('2'), std::string::npos) << seen;
    const char firstShown = seen[11], thenShown = seen[19];
    EXPECT_TRUE(firstShown != '-' && thenShown != '-' && firstShown != thenShown) << "each in turn: " << seen;
    EXPECT_EQ(seen.back(), '-') << "the second press closed the other: " << seen;
    EXPECT_EQ(Diamonds(run, paid), Diamonds(before, start) + 1200);
}

TEST(ShopScenarios, AfterRemovingAdsThePacksTwoToFiveMoveUpIntoTheFreedPlace) {
    Script s = Started();
    s("popup Shop");
    s("frames 30");
    const size_t before = s("shop");
    s("click " + kShop + "Package1/Buy");
    s("frames 2");
    s("store complete");
    s("wait 1");
    const size_t bought = s("shop");
    s("click " + kShop + "CloseBtn");
    s("wait 1");
    s("popup Shop");
    s("frames 30");
    const size_t reopened = s("shop");
    const size_t noads = s("prefs noads");
    GameRun run = RunGame({"--headless", "--drive"}, s.text());
    ASSERT_EQ(run.answers.size(), s.size() + 1) << run.rawOutput.substr(0, 3000);

    const float freed = Pack(At(run, before), 1).value("y", 0.0f);
    EXPECT_TRUE(Pack(At(run, before), 1).value("shown", false));
    for (size_t at : {bought, reopened}) {
        const json& shop = At(run, at);
        EXPECT_FALSE(Pack(shop, 1).value("shown", true)) << shop.dump();
        for (int id = 2; id <= 5; ++id)
            EXPECT_FLOAT_EQ(Pack(shop, id).value("y", 0.0f), freed - 100.0f * (id - 2)) << id;
    }
    EXPECT_EQ(At(run, noads).value("value", 0), 1);
}

TEST(ShopScenarios, ALockedSongTooDearForTheBalanceOpensTheShopTitledWithTheShortfall) {
    Script s = Started();
    const size_t balance = s("prefs diamonds");
    s("scroll 300");
    s("frames 2");
    const size_t buy = s("click HomeCanvas/Tabs/Home/Songs/SongList/ScrollView ListSong/Content/Coral Circuit.mp3/Holder/Card/Buy");
    s("frames 30");
    const size_t shop = s("shop");
    GameRun run = RunGame({"--headless", "--drive"}, s.text());
    ASSERT_EQ(run.answers.size(), s.size() + 1) << run.rawOutput.substr(0, 3000);
    ASSERT_TRUE(At(run, buy).value("clicked", false)) << At(run, buy).dump();
    const int missing = 50 - Diamonds(run, balance);
    ASSERT_GT(missing, 0);
    EXPECT_TRUE(At(run, shop).value("open", false));
    EXPECT_EQ(At(run, shop).value("title", ""), "You need <color='#00E031'>" + std::to_string(missing) +
                                                     "</color> more diamonds");
}

}  // namespace
