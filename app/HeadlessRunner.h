#pragma once
// Runs the frame loop without a window, sound device or GPU, on a fixed 1/60 s clock.
#include "app/AppOptions.h"

int RunHeadless(const AppOptions& options);
