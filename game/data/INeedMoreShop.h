#pragma once
// The part of the diamond shop that Util::ShowNeedMore calls: the shop titled with the shortfall.
class INeedMoreShop {
  public:
    virtual ~INeedMoreShop() = default;
    virtual void SetNeedMore(int missing) = 0;
};
