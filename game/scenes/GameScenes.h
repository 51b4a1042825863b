#pragma once
// Registers the game's scenes ("Startup", "Home", "Theme0".."Theme7") and its prefabs.
void RegisterGameScenes();
