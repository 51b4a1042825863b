/*
 * Keeps a mutex-guarded list of tasks that Post appends to and Drain empties in order.
 */
#include "engine/core/MainThread.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {
std::mutex queueMutex;
std::vector<std::function<void()>> queue;
}  // namespace

void MainThread::Post(std::function<void()> task) {
    std::lock_guard lock(queueMutex);
    queue.push_back(std::move(task));
}

void MainThread::Drain() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(queueMutex);
        // Taking the whole list lets tasks run unlocked: a task may call Post without deadlock,
        // and what it posts waits for the next Drain.
        tasks.swap(queue);
    }
    for (auto& task : tasks) task();
}

}  // namespace engine
