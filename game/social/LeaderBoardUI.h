#pragma once
// Opens the leaderboard popup "LeaderBoard" for a board unless one is already open.
#include <string>

class LeaderBoardUI {
  public:
    static bool ShowBoard(const std::string& boardId, int score);  // false: one was open, or no screen
    static bool IsOpen();                                          // a leaderboard popup is open
};
