/*
 * Stores each placement relative to the parent and derives the world placement on demand. Setters
 * write local values and call MarkMoved, which marks cached matrices stale down the tree;
 * localToWorldMatrix rebuilds them up through the parents when next asked. World setters first
 * convert their argument into the parent's space. A transform is linked in exactly one sibling
 * list, its parent's children or the World's roots, and SetParent moves it between them.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Mat4 Transform::localToWorldMatrix() const {
    if (!worldStale_) return world_;
    // Read from right to left: a point is scaled, then rotated, then moved.
    Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1), localScale_);
    // Asking the parent renews stale ancestors first, which keeps the rule that a fresh matrix has
    // only fresh ones above it.
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldStale_ = false;
    return world_;
}

namespace {
// One counter for all transforms, so a renewed version is never equal to one given out before.
uint64_t lastWorldVersion = 0;
}

// Only a fresh matrix can go stale, and a fresh transform has only fresh ancestors, so renewing the
// version here catches every change that reaches this transform's world placement.
void Transform::MarkMoved() {
    // Of several moves between two reads of the matrix, only the first renews the version.
    if (worldStale_) return;
    worldStale_ = true;
    worldVersion_ = ++lastWorldVersion;
    for (Transform* child : children_) child->MarkMoved();
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vec3& world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    MarkMoved();
}

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(const Quat& world) {
    // World is parent times local, so the parent's turn is taken off on the left: 90 degrees under
    // a parent at 30 about the same axis leaves 60.
    localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * world : world;
    MarkMoved();
}

Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 1));
}

Vec3 Transform::TransformDirection(const Vec3& local) const { return rotation() * local; }

void Transform::Translate(const Vec3& delta, bool worldSpace) {
    // TransformDirection leaves out scale, so the distance moved is in world units even along
    // local axes.
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vec3& eulerDegrees) {
    // Multiplying on the right turns about the transform's own axes; on the left it would use the
    // parent's.
    localRotation_ = localRotation_ * EulerDegrees(eulerDegrees);
    MarkMoved();
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    Vec3 dir = worldTarget - position();
    // A target within about a millionth of a unit gives no usable direction, so the rotation stays
    // as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

void Transform::DetachFromParent() {
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    } else {
        auto& roots = World::roots();
        roots.erase(std::remove(roots.begin(), roots.end(), gameObject_), roots.end());
    }
    parent_ = nullptr;
    MarkMoved();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Refusing itself and its descendants keeps the tree free of cycles, on which root, path and
    // IsChildOf would never end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // Read before detaching, while the old parent still counts towards them.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
    else
        World::roots().push_back(gameObject_);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1);
        // A world scale of 6 under a parent scale of 2 becomes 3; a parent scale of 0 gives 0
        // instead of a division by zero.
        for (int i = 0; i < 3; ++i) localScale_[i] = parentScale[i] != 0 ? worldScale[i] / parentScale[i] : 0;
    }
    MarkMoved();
    gameObject_->RefreshActive();
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < childCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    size_t start = 0;
    // For "a/b" the first turn finds "a" and the second searches its children for "b". A missing
    // part ends the walk with nullptr.
    while (current && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->gameObject_->name == part) {
                // The first of several siblings with the same name wins, and the search does not
                // come back to try the others.
                next = child;
                break;
            }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    auto& roots = World::roots();
    return static_cast<int>(std::find(roots.begin(), roots.end(), gameObject_) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto move = [index](auto& list, auto item) {
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
        // Clamped after the removal, so the list size is the last valid place: with three
        // siblings, two remain and index 2 appends.
        size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
        list.insert(list.begin() + static_cast<long>(at), item);
    };
    if (parent_)
        move(parent_->children_, this);
    else
        move(World::roots(), gameObject_);
}

// Relies on the clamp to turn a huge index into the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

std::string Transform::path() const {
    return parent_ ? parent_->path() + "/" + gameObject_->name : gameObject_->name;
}

}  // namespace engine
