#pragma once
// Runs the body of a worker thread, or of a callback a C library makes on one, so that nothing it
// throws leaves it: an exception escaping a thread ends the whole game, and one unwinding through a
// C library's frames is undefined. A throw becomes the reason returned, which the caller reports as
// the failure of that piece of work.
#include <exception>
#include <string>
#include <utility>

namespace engine {

class WorkerGuard {
  public:
    // "" when `body` returned; otherwise what it threw, never empty.
    template <typename Body>
    static std::string Run(Body&& body) noexcept {
        try {
            std::forward<Body>(body)();
            return {};
        } catch (...) {
            return Reason(std::current_exception());
        }
    }

  private:
    static std::string Reason(std::exception_ptr thrown) noexcept;
};

}  // namespace engine
