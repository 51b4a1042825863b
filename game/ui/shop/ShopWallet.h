#pragma once
// The balance as the shop's screens read and change it: through the diamond bar when one is on
// screen (it reports the income and animates), else straight into the progress store with the
// same report.
#include "game/services/Income_Type.h"

class ShopWallet {
  public:
    static int Balance();                            // 0 without a progress store
    static void Change(int diamonds, Income_Type type);
};
