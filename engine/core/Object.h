#pragma once
// The base of game objects and components: a life token that weak handles (Ref<T>) watch, so a
// handle reads as null once its object has been destroyed at the end of a frame.
#include <memory>

namespace engine {

struct LifeToken {
    bool alive = true;
};

class Object {
  public:
    Object() : life_(std::make_shared<LifeToken>()) {}
    virtual ~Object() { life_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<LifeToken>& life() const { return life_; }
    bool alive() const { return life_->alive; }

  private:
    std::shared_ptr<LifeToken> life_;
};

// A weak handle to a game object or component: get() is null once the object is destroyed.
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) life_ = object->life();
    }

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

  private:
    std::shared_ptr<LifeToken> life_;
    T* ptr_ = nullptr;
};

}  // namespace engine
