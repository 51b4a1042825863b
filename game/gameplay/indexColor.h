#pragma once
// The background colour index with which its tile was last coloured.
#include "engine/core/Component.h"

class indexColor : public engine::Component {
  public:
    int index = 0;
};
