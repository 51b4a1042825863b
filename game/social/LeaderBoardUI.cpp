/*
 * Shows the LeaderBoard popup unless its clone is already in the scene, then hands the board id
 * and score to the IBoardManager found on it, if any.
 */
#include "game/social/LeaderBoardUI.h"

#include "engine/core/GameObject.h"
#include "game/data/Util.h"
#include "game/ui/ingame/IBoardManager.h"

bool LeaderBoardUI::IsOpen() { return engine::GameObject::Find("LeaderBoard(Clone)") != nullptr; }

bool LeaderBoardUI::ShowBoard(const std::string& boardId, int score) {
    if (IsOpen()) return false;
    engine::GameObject* popup = Util::ShowPopUp("LeaderBoard");
    if (!popup) return false;
    if (auto* board = popup->GetComponent<IBoardManager>()) board->SetupBoard(boardId, score);
    return true;
}
