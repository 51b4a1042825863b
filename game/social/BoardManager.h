#pragma once
// The leaderboard popup "LeaderBoard": the player's own row (rank, name, the score given) on one
// board ("Total" or a song's board id) and, once a profile exists, the friends' rows from the
// profile's friends list ranked by their scores on that board. A rank that is not known shows "--".
#include <cstdint>
#include <string>
#include <vector>

#include "game/ui/ingame/IBoardManager.h"
#include "game/ui/shell/PopupUI.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

class BoardItem;
class UserEntry;

class BoardManager : public PopupUI, public IBoardManager {
  public:
    static inline BoardManager* instance = nullptr;  // the open leaderboard, or null

    struct Row {
        int64_t rank = 0;  // 0: not known ("--")
        std::string name;
        int score = 0;
        bool isPlayer = false;
    };

    /* LAYOUT FIELDS */
    engine::Text* boardName = nullptr;         // the board's title: ALL_SONGS or the song's name
    BoardItem* myRow = nullptr;                // the player's own row
    engine::RectTransform* content = nullptr;  // the scrolling list of the friends' rows
    engine::GameObject* loginHint = nullptr;   // shown while there is no profile
    engine::GameObject* emptyHint = nullptr;   // shown when the profile has no friend on this board
    engine::GameObject* window = nullptr;      // the card, fitted to what it shows
    engine::RectTransform* viewport = nullptr;  // the list's window onto the rows

    BoardManager() { backStep = BackStep::Leaderboard; }

    /* OPERATIONS */
    void SetupBoard(const std::string& boardId, int score) override;  // fills the rows
    const std::string& boardId() const { return boardId_; }
    const std::vector<Row>& rows() const { return rows_; }  // the player's row first, then the friends'
    std::vector<BoardItem*> friendItems() const;            // the friends' rows as shown

    /* RULES */
    static std::vector<Row> MakeRows(
        const std::string& boardId, int score, const UserEntry* user,
        const std::vector<UserEntry>& friends);                 // no user: the player's row alone (YOU)
    static std::string BoardTitle(const std::string& boardId);  // ALL_SONGS or the song's name

    /* TEMPLATE */
    static engine::GameObject* Build(engine::Transform* parent);  // the "LeaderBoard" popup

    /* LIFECYCLE */
    void Awake() override;
    void Start() override;  // location LEADERBOARD
    void OnDestroy() override;

  private:
    void FitWindow();  // the list as tall as its rows (up to a few) or its hint, the card around it
    void Show();
    std::string boardId_;
    int score_ = 0;
    std::vector<Row> rows_;
    int languageSubscription_ = 0;
};
