// Joining and leaving the renderer's lists, for the components that have nothing else to do.
#include "engine/render/BackgroundImage.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

// Add skips an item already in the list, so enabling twice doesn't list it twice.
void MeshRenderer::OnEnable() { RenderList<MeshRenderer>::Add(this); }
void MeshRenderer::OnDisable() { RenderList<MeshRenderer>::Remove(this); }
// Remove does nothing when OnDisable has already taken the pointer out.
MeshRenderer::~MeshRenderer() { RenderList<MeshRenderer>::Remove(this); }

void SpriteRenderer::OnEnable() { RenderList<SpriteRenderer>::Add(this); }
void SpriteRenderer::OnDisable() { RenderList<SpriteRenderer>::Remove(this); }
SpriteRenderer::~SpriteRenderer() { RenderList<SpriteRenderer>::Remove(this); }

Vec2 SpriteRenderer::worldSize() const {
    // Both sides must be positive: a size of (2, 0) falls through to the sprite's own size.
    if (size.x > 0 && size.y > 0) return size;
    if (!sprite || !sprite->texture) return {1, 1};
    Vec4 r = sprite->pixelRect();
    // z and w serve as width and height: 200 x 100 pixels at 100 per unit give 2 x 1. The fallback
    // avoids dividing by zero.
    float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100;
    return {r.z / ppu, r.w / ppu};
}

void BackgroundImage::OnEnable() { RenderList<BackgroundImage>::Add(this); }
void BackgroundImage::OnDisable() { RenderList<BackgroundImage>::Remove(this); }
BackgroundImage::~BackgroundImage() { RenderList<BackgroundImage>::Remove(this); }

}  // namespace engine
