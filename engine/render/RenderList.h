#pragma once
// The enabled components of one kind, in the order they were enabled: the renderer walks these
// lists instead of the whole scene. A component joins in OnEnable and leaves in OnDisable (and in its
// destructor, in case it is freed without being disabled).
#include <algorithm>
#include <vector>

namespace engine {

template <typename T>
class RenderList {
  public:
    static const std::vector<T*>& items() { return list(); }
    static void Add(T* item) {
        if (std::find(list().begin(), list().end(), item) == list().end()) list().push_back(item);
    }
    static void Remove(T* item) {
        list().erase(std::remove(list().begin(), list().end(), item), list().end());
    }

  private:
    static std::vector<T*>& list() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace engine
