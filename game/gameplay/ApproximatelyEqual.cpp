/*
 * Applies the shared float tolerance to the engine's current time scale.
 */
#include "game/gameplay/ApproximatelyEqual.h"

#include "engine/core/Time.h"

bool TimeScaleIsOne() { return ApproximatelyEqual(engine::Time::timeScale(), 1.0f); }
