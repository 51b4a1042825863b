#include "engine/core/RoutineFramePool.h"

#include <mutex>
#include <new>

namespace engine {
namespace {

struct FreeFrame {
    FreeFrame* next;
};

struct Pool {
    std::mutex mutex;  // routines live on the main thread; the lock only keeps a stray thread safe
    FreeFrame* heads[RoutineFramePool::kClasses] = {};
};

Pool& P() {
    static Pool* pool = new Pool;  // never destroyed: frames freed while statics are torn down still find it
    return *pool;
}

size_t ClassOf(size_t size) { return size == 0 ? 0 : (size - 1) / RoutineFramePool::kGranule; }

}  // namespace

void* RoutineFramePool::Allocate(size_t size) {
    const size_t k = ClassOf(size);
    if (k >= kClasses) return ::operator new(size);
    Pool& pool = P();
    {
        std::lock_guard lock(pool.mutex);
        if (FreeFrame* frame = pool.heads[k]) {
            pool.heads[k] = frame->next;
            return frame;
        }
    }
    return ::operator new((k + 1) * kGranule);
}

void RoutineFramePool::Free(void* frame, size_t size) noexcept {
    if (!frame) return;
    const size_t k = ClassOf(size);
    if (k >= kClasses) {
        ::operator delete(frame);
        return;
    }
    Pool& pool = P();
    std::lock_guard lock(pool.mutex);
    auto* free = static_cast<FreeFrame*>(frame);
    free->next = pool.heads[k];
    pool.heads[k] = free;
}

}  // namespace engine
