#pragma once
// One lazily created plain T.
namespace Velmora::Utils {

template <typename T>
class Singleton {
  public:
    static T& Instance() {
        static T instance;
        return instance;
    }
};

}  // namespace Velmora::Utils
