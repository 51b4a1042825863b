/*
 * Limits the fill fraction: 1.3 gives 1, -0.2 gives 0.
 */
#include "engine/ui/Image.h"

#include "engine/core/Math.h"

namespace engine {

float Image::clampedFill() const { return Clamp01(fillAmount); }

}  // namespace engine
