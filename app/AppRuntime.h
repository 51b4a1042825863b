#pragma once
// What both runners share: bringing the engine up from the command line and taking it down.
#include "app/AppOptions.h"

class AppRuntime {
  public:
    static void Start(const AppOptions& options);  // folders, log, seed, settings, hooks, first scene
    static void Stop();                            // raises the quit, saves settings, destroys every object
    static void StepFrame(double seconds);         // one frame of the engine
};
