#pragma once
// Draws a mesh with its object's Transform and a colour material: optional texture, lit or unlit,
// an emissive colour added on top. A colour or texture with alpha below 1 is blended (drawn after
// the opaque objects, farthest first).
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    explicit MeshRenderer(PrimitiveType type) : mesh(Mesh::Primitive(type)) {}

    /* GEOMETRY AND MATERIAL (plain fields) */
    std::shared_ptr<Mesh> mesh = Mesh::Primitive(PrimitiveType::Box);
    Color color = Color::White();
    std::shared_ptr<Texture> texture;  // null: the colour alone
    Vec2 textureScale{1, 1};           // texture repeats (with TextureWrap::Repeat)
    bool lit = true;                   // false: the colour as it is, no lights
    Color emission = Color::Black();   // added after lighting (a glowing ball)
    bool transparent = false;          // blend even when the alpha is 1
    int sortingOrder = 0;              // among blended objects: higher is drawn later

    void SetPrimitive(PrimitiveType type) { mesh = Mesh::Primitive(type); }
    bool blended() const { return transparent || color.a < 0.999f; }

    /* LIFECYCLE */
    void OnEnable() override;
    void OnDisable() override;
    ~MeshRenderer() override;
};

}  // namespace engine
