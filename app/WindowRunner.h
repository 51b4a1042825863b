#pragma once
// Runs the frame loop in a real window with sound until the player quits (or --frames runs out).
#include "app/AppOptions.h"

int RunWindowed(const AppOptions& options);
