/*
 * Settles the render scale and anti-aliasing: choices from the command line go into Prefs first,
 * then both values are read back, checked and passed to the Renderer. A bad value, given or
 * stored, is replaced only for this start; Prefs keeps it.
 */
#include "app/RenderChoices.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Prefs.h"

using namespace engine;

void RenderChoices::Apply(const AppOptions& options) {
    // A scale of 0 or less means none was given. For anti-aliasing 0 is a real choice, so there
    // only a negative number means none.
    if (options.renderScale > 0) Prefs::SetFloat(kRenderScaleKey, options.renderScale);
    if (options.antiAliasing >= 0) Prefs::SetInt(kAntiAliasingKey, options.antiAliasing);

    float scale = Prefs::GetFloat(kRenderScaleKey, 1.0f);
    // The negated range also catches NaN.
    if (!(scale >= Renderer::kMinRenderScale && scale <= 1.0f)) {
        Log::Warning("Stored render scale " + std::to_string(scale) + " is outside 0.5..1; using 1");
        scale = 1.0f;
    }
    // On a software rasteriser four samples a pixel cost several times the whole frame: off unless chosen.
    const int byDefault = Renderer::softwareRasteriser() ? 0 : 1;
    int antiAliasing = Prefs::GetInt(kAntiAliasingKey, byDefault);
    if (antiAliasing != 0 && antiAliasing != 1) {
        Log::Warning("Stored anti-aliasing choice " + std::to_string(antiAliasing) + " is not 0 or 1; ignored");
        antiAliasing = byDefault;
    }
    Renderer::SetRenderScale(scale);
    Renderer::SetAntiAliasing(antiAliasing == 1);
}
