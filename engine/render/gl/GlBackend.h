#pragma once
// The OpenGL implementation of the renderer. Needs a current OpenGL 3.3 core (or ES 3.0) context.
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

std::unique_ptr<RenderBackend> CreateGlBackend(std::string& error);  // null (and error) on failure

}  // namespace engine
