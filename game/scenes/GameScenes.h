#pragma once
// Registers the game's scenes ("Startup", and more as they are built) and its prefabs.
void RegisterGameScenes();
