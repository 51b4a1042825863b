#pragma once
// Position, rotation and scale of a game object, relative to its parent, and its place among its
// parent's children.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}
    GameObject* gameObject() const { return gameObject_; }

    /* LOCAL SPACE */
    const Vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p) {
        localPosition_ = p;
        MarkMoved();
    }
    const Quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q) {
        localRotation_ = q;
        MarkMoved();
    }
    Vec3 localEulerAngles() const { return ToEulerDegrees(localRotation_); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerDegrees(degrees)); }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s) {
        localScale_ = s;
        MarkMoved();
    }

    /* WORLD SPACE */
    Vec3 position() const;  // world position
    void SetPosition(const Vec3& world);
    Quat rotation() const;  // world rotation
    void SetRotation(const Quat& world);
    Vec3 eulerAngles() const { return ToEulerDegrees(rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerDegrees(degrees)); }
    Vec3 lossyScale() const;  // world scale, ignoring skew
    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& local) const;  // local point -> world
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const;  // rotation only
    Vec3 forward() const { return TransformDirection({0, 0, 1}); }
    Vec3 right() const { return TransformDirection({1, 0, 0}); }
    Vec3 up() const { return TransformDirection({0, 1, 0}); }
    void Translate(const Vec3& delta, bool worldSpace = false);  // local axes unless worldSpace
    void Rotate(const Vec3& eulerDegrees);                       // about the local axes
    void LookAt(const Vec3& worldTarget, const Vec3& worldUp = {0, 1, 0});

    /* HIERARCHY */
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);  // nullptr = root
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;  // nullptr when out of range
    const std::vector<Transform*>& children() const { return children_; }
    Transform* Find(const std::string& path) const;  // "a/b/c" below this transform, active or not
    Transform* root();
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the siblings' range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    std::string path() const;  // "Root/Child/Grandchild"

    /* CHANGE TRACKING */
    // Changes whenever the world placement may have changed (this transform, an ancestor or the
    // parent); equal values mean the same world placement, so derived data can be kept.
    uint64_t worldVersion() const { return worldVersion_; }

  private:
    friend class GameObject;
    friend class World;
    void DetachFromParent();
    void MarkMoved();  // forgets the cached world matrix here and below

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    // The world matrix, kept until this transform, an ancestor or the parent changes. A stale one
    // has only stale ones below it, so marking stops at the first already stale.
    mutable Mat4 world_{1};
    mutable bool worldStale_ = true;
    uint64_t worldVersion_ = 0;  // renewed each time the cached matrix goes stale
};

}  // namespace engine
