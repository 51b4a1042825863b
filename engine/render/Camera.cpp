/*
 * Turns world points into screen points and back, picks the main camera and keeps enabled cameras
 * in RenderList. Projection goes through viewMatrix and projectionMatrix; ScreenToWorldPoint
 * undoes it with trigonometry instead of inverse matrices, so a change to one side has to be
 * matched in the other.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderList.h"
#include "engine/render/Renderer.h"

namespace engine {

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : RenderList<Camera>::items()) {
        if (!c->isActiveAndEnabled() || c->targetTexture) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

bool Camera::Sees(const GameObject& object) const {
    // The range check comes first because shifting a 32-bit mask by 32 or more, or by a negative
    // count, is undefined.
    return object.layer >= 0 && object.layer < 32 && (cullingMask >> object.layer & 1u) != 0;
}

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Mat4 Camera::viewMatrix() const {
    // The engine's cameras look along +z; OpenGL's look along -z, so the view flips z.
    Mat4 world = glm::translate(Mat4(1), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(world);
}

Mat4 Camera::projectionMatrix(float aspectRatio) const {
    return glm::perspective(glm::radians(fieldOfView), aspectRatio, nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    Vec4 view = viewMatrix() * Vec4(world, 1);
    Vec4 clip = projectionMatrix() * view;
    // In a perspective projection clip.w is the distance in front, so behind the camera x and y
    // come out mirrored; callers can tell by the negative z.
    float w = clip.w != 0 ? clip.w : 1e-6f;
    return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, -view.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    Vec3 v = WorldToViewportPoint(world);
    return {v.x * Screen::width(), v.y * Screen::height(), v.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    float ndcX = screen.x / Screen::width() * 2 - 1;
    float ndcY = screen.y / Screen::height() * 2 - 1;
    // screen.z is measured along the forward axis, not along the ray. At 60 degrees and z = 10,
    // the top edge is tan(30) * 10 = 5.77 above the axis.
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    Vec3 local(ndcX * tanHalf * aspect() * screen.z, ndcY * tanHalf * screen.z, screen.z);
    return transform().position() + transform().rotation() * local;
}

void Camera::Awake() { Renderer::RegisterDriverCommands(); }  // replaces the same handler; cheap

void Camera::OnEnable() { RenderList<Camera>::Add(this); }
void Camera::OnDisable() { RenderList<Camera>::Remove(this); }
Camera::~Camera() { RenderList<Camera>::Remove(this); }

}  // namespace engine
