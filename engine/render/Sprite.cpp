/*
 * Builds sprites that use a whole texture and turns a sprite's pixel rectangle into texture
 * coordinates, an empty rectangle counting as the full texture.
 */
#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Vec4 border, std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::move(texture);
    sprite->border = border;
    sprite->name = std::move(name);
    return sprite;
}

Vec4 Sprite::pixelRect() const {
    if ((rect.z <= 0 || rect.w <= 0) && texture)
        return {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return rect;
}

Vec4 Sprite::uvRect() const {
    if (!texture) return {0, 0, 1, 1};
    Vec4 r = pixelRect();
    float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    // Pixels over texture size: x 32 and width 64 in a texture 128 wide give u 0.25 to 0.75.
    return {r.x / w, r.y / h, (r.x + r.z) / w, (r.y + r.w) / h};
}

}  // namespace engine
