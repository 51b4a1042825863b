#pragma once
// The start-up screen's look: the game's name set large over a deep gradient, a ball hopping along
// a row of tiles, the "loading" caption and the version.
class SplashScreen {
  public:
    static void Build();  // the "LoadingScreen" canvas of the start-up scene
};
