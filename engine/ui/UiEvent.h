#pragma once
// A list of callbacks invoked in the order they were added (a button's onClick, a scroll event).
#include <functional>
#include <vector>

namespace engine {

template <typename... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }  // called last
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    void Invoke(Args... args) const {  // a copy, so a listener may add or clear listeners
        auto listeners = listeners_;
        for (auto& l : listeners)
            if (l) l(args...);
    }

  private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
