#pragma once
// Memory for routine frames. A frame freed when its routine ends is kept, by size class, for the
// next routine of about its size, so routines started over and over (one per landing, say) allocate
// nothing once the pool holds as many as run at once. Frames larger than the biggest class come
// from the heap directly. The memory kept is never given back: it is bounded by the most frames of
// each size alive at one time.
#include <cstddef>

namespace engine {

class RoutineFramePool {
  public:
    static void* Allocate(size_t size);
    static void Free(void* frame, size_t size) noexcept;  // size as allocated

    static constexpr size_t kGranule = 64;   // class widths
    static constexpr size_t kClasses = 64;   // classes up to 4 KiB
};

}  // namespace engine
