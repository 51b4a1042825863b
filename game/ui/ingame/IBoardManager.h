#pragma once
// What the score bar and the results screen need of the leaderboard popup "LeaderBoard": show the
// player's score on a board ("Total" or a song's board id) beside the friends' scores. The popup's
// root carries the component that implements it.
#include <string>

class IBoardManager {
  public:
    virtual ~IBoardManager() = default;
    virtual void SetupBoard(const std::string& boardId, int score) = 0;
};
