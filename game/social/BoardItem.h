#pragma once
// One row of the leaderboard popup: rank, name and score; the player's own row is highlighted.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

class BoardItem : public engine::Component {
  public:
    /* LAYOUT FIELDS */
    engine::Text* rankText = nullptr;
    engine::Text* nameText = nullptr;
    engine::Text* scoreText = nullptr;
    engine::Image* background = nullptr;

    void Set(int64_t rank, const std::string& name, int score, bool isPlayer);  // rank 0 or less: "--"
    static std::string RankText(int64_t rank);                                  // "1", "2"... or nothing while unknown

    static BoardItem* Build(const std::string& name, engine::Transform* parent,
                            float width);  // a 92-high row
};
