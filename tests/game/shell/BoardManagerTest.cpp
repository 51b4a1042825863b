/*
 * Checks the leaderboard at two levels: the row list that BoardManager::MakeRows returns, and the
 * popup that LeaderBoardUI::ShowBoard puts on the fixture's screen. Person builds the users and
 * Shown flattens the rows to strings, so one comparison covers order, rank, name, score and the
 * player's mark. The popup tests reach the board through BoardManager::instance after ShowBoard
 * has returned true, then change the board, the profile or the friends and read the texts again.
 */
#include "game/social/BoardManager.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/data/Util.h"
#include "game/social/BoardItem.h"
#include "game/social/CoreUser.h"
#include "game/social/LeaderBoardUI.h"
#include "game/social/UserEntry.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

UserEntry Person(const std::string& id, const std::string& name, std::map<std::string, int> scores) {
    UserEntry u;
    u.auId = id;
    u.name = name;
    u.scores = std::move(scores);
    return u;
}

// A row without a rank begins with the bare separating space, as in " Bo 0", because its rank text
// is empty.
std::vector<std::string> Shown(const std::vector<BoardManager::Row>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows)
        out.push_back(BoardItem::RankText(r.rank) + " " + r.name + " " + std::to_string(r.score) +
                      (r.isPlayer ? " *" : ""));
    return out;
}

class BoardManagerTest : public ShellTest {};

TEST_F(BoardManagerTest, WithoutAProfileOnlyThePlayersRowShowsWithoutARank) {
    EXPECT_EQ(Shown(BoardManager::MakeRows("Total", 420, nullptr, {Person("f", "Ana", {{"Total", 9}})})),
              std::vector<std::string>{" You 420 *"});
}

TEST_F(BoardManagerTest, FriendsAreRankedAgainstThePlayerAndThoseWithoutAScoreHaveNoRank) {
    UserEntry me = Person("me", "Lea", {{"song_a", 150}});
    me.ranks["song_a"] = 2;
    std::vector<UserEntry> friends = {
        Person("f1", "Ana", {{"song_a", 90}}),
        Person("f2", "Bo", {{"song_b", 500}}),  // never played this board
        Person("f3", "Cy", {{"song_a", 300}}),
        Person("f4", "Di", {{"song_a", 90}}),
        Person("me", "Lea", {{"song_a", 150}}),  // the player listed among the friends is not shown twice
    };
    // The player's row comes first whatever its rank, and that rank is the 2 stored in me.ranks.
    // Cy's 300 beats the player's 150 and gets 1; Ana and Di tie at 90 with two better scores
    // above them, so both get 3. Bo has no song_a score and goes last with 0.
    EXPECT_EQ(Shown(BoardManager::MakeRows("song_a", 150, &me, friends)),
              (std::vector<std::string>{"2 Lea 150 *", "1 Cy 300", "3 Ana 90", "3 Di 90", " Bo 0"}));

    me.ranks.clear();  // the rank is not known yet
    EXPECT_EQ(Shown(BoardManager::MakeRows("song_a", 150, &me, {}))[0], " Lea 150 *");
}

TEST_F(BoardManagerTest, ThePopupShowsTheBoardsNameAndThePlayersRowOnce) {
    catalog.songs = FixtureCatalog::Songs(2, "OPEN");
    ASSERT_TRUE(LeaderBoardUI::ShowBoard("song1", 77));
    EXPECT_FALSE(LeaderBoardUI::ShowBoard("Total", 5));  // one leaderboard at a time
    BoardManager* board = BoardManager::instance;
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->boardId(), "song1");
    EXPECT_EQ(board->boardName->text, "Song 1");
    EXPECT_EQ(board->myRow->rankText->text, "") << "no rank yet, no stray mark";
    EXPECT_EQ(board->myRow->scoreText->text, "77");
    EXPECT_TRUE(board->friendItems().empty());
    EXPECT_TRUE(board->loginHint->activeSelf());

    // An open popup can be switched to another board in place, without closing it first.
    board->SetupBoard("Total", 12);
    EXPECT_EQ(board->boardName->text, "All songs");
    EXPECT_EQ(board->myRow->scoreText->text, "12");
}

TEST_F(BoardManagerTest, OnceAProfileExistsTheFriendsRowsShowAndRefreshWhenTheirScoresArrive) {
    auto* core = engine::GameObject::Create("CoreUser")->AddComponent<CoreUser>();
    core->user = Person("me", "Lea", {{"Total", 150}});
    ASSERT_TRUE(LeaderBoardUI::ShowBoard("Total", 150));
    BoardManager* board = BoardManager::instance;
    EXPECT_EQ(board->myRow->nameText->text, "Lea");
    EXPECT_EQ(board->myRow->rankText->text, "") << "no rank yet, no stray mark";
    EXPECT_FALSE(board->loginHint->activeSelf());
    EXPECT_TRUE(board->emptyHint->activeSelf());

    core->friendList = {Person("f1", "Ana", {{"Total", 300}}), Person("f2", "Bo", {{"song0", 40}})};
    // The friends must be in the list before this call: the expected rank 2 comes from Ana's 300
    // standing above the player's 150. CompletedLoadFriend follows last, as it makes the open
    // board refill its rows.
    core->user->SetMyRank("Total");
    core->CompletedLoadFriend();
    Frame();  // the old rows are gone at the end of the frame
    std::vector<std::string> rows;
    for (BoardItem* item : board->friendItems())
        rows.push_back(item->rankText->text + " " + item->nameText->text + " " + item->scoreText->text);
    EXPECT_EQ(rows, (std::vector<std::string>{"1 Ana 300", " Bo 0"}));
    EXPECT_EQ(board->myRow->rankText->text, "2");
    EXPECT_FALSE(board->emptyHint->activeSelf());
}

TEST_F(BoardManagerTest, BackKeyClosesTheLeaderboardAfterTheTips) {
    LeaderBoardUI::ShowBoard("Total", 0);
    Util::ShowPopUp("Tips");
    // Each run of 0.4 s outlasts the 0.3 s slide, so a popup that was told to close is gone when
    // Open looks for it.
    Run(0.4);
    Back();
    Run(0.4);
    EXPECT_EQ(Open("Tips"), nullptr);
    EXPECT_NE(Open("LeaderBoard"), nullptr);
    Back();
    Run(0.4);
    EXPECT_EQ(Open("LeaderBoard"), nullptr);
}

}  // namespace
