#pragma once
// Registers every scene and prefab the app knows.
void RegisterScenes();
