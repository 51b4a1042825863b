#pragma once
// Shows the localized text of `key` in the Text label of its own object, and again after every
// change of language.
#include <string>

#include "engine/core/Component.h"

class LocalizedText : public engine::Component {
  public:
    std::string key;

    void Refresh();            // label = GetLocalizedValue(key), when the manager exists
    void OnEnable() override;  // subscribes and refreshes at once
    void OnDisable() override;

  private:
    int subscription_ = 0;
};
