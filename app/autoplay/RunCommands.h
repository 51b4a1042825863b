#pragma once
// Driver commands that look into the run of the game scene, so scenarios can check what the
// screens do to it: the run's state (score, stars, continues, the music's position against the
// point a continue resumes from, the time scale) and the tutorial flag that a direct start clears.
class RunCommands {
  public:
    static void Register();  // "run", "tutorial on|off"
};
