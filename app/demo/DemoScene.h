#pragma once
// Registers the engine demo scene "Demo": everything the renderer, UI toolkit and effects can do.
void RegisterDemoScene();
