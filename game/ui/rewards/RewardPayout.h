#pragma once
// Pays a reward of diamonds: through the top bar when one is shown (which reports the income,
// plays the coins sound and counts the balance up), else straight into the progress store with the
// same income report; then the coin burst plays from the place that paid.
#include "game/services/Income_Type.h"

namespace engine {
class Transform;
}

class RewardPayout {
  public:
    static void Pay(int diamonds, Income_Type type, engine::Transform* from);
};
