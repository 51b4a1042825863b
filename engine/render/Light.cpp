/*
 * Joins enabled lights to the renderer's list and holds the one scene-wide set of ambient and fog
 * values.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderList.h"

namespace engine {

void Light::OnEnable() { RenderList<Light>::Add(this); }
void Light::OnDisable() { RenderList<Light>::Remove(this); }
Light::~Light() { RenderList<Light>::Remove(this); }

Color RenderSettings::ambientLight{0.35f, 0.35f, 0.40f, 1};
bool RenderSettings::fog = false;
Color RenderSettings::fogColor{0.5f, 0.5f, 0.5f, 1};
float RenderSettings::fogStartDistance = 20;
float RenderSettings::fogEndDistance = 100;

// Repeats the initial values above by hand; a default changed in one place must change in the
// other.
void RenderSettings::Reset() {
    ambientLight = {0.35f, 0.35f, 0.40f, 1};
    fog = false;
    fogColor = {0.5f, 0.5f, 0.5f, 1};
    fogStartDistance = 20;
    fogEndDistance = 100;
}

}  // namespace engine
