#pragma once
// The part of the message popup that Util::ShowMessage calls. setFunc 1: closing returns to "Home".
#include <string>

class IMessagePopup {
  public:
    virtual ~IMessagePopup() = default;
    virtual void Set(const std::string& msg, int setFunc) = 0;
};
