#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/core/WorkerGuard.h"

namespace engine {
namespace {

// Each body runs on a thread of its own, as a worker's would: a throw that escaped would abort
// this test binary instead of coming back as the reason.
TEST(WorkerGuard, WhateverAWorkerThrowsComesBackAsItsReason) {
    struct Case {
        const char* what;
        std::function<void()> body;
        std::string reason;
    };
    const Case cases[] = {
        {"a body that returns", [] {}, ""},
        {"an exception", [] { throw std::runtime_error("disk went away"); }, "disk went away"},
        {"no memory", [] { throw std::bad_alloc(); }, "out of memory"},
        {"an exception without a text", [] { throw std::runtime_error(""); }, "unnamed error"},
        {"something that is no exception", [] { throw 42; }, "unknown failure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string reason = "not run";
        std::thread([&] { reason = WorkerGuard::Run(c.body); }).join();
        EXPECT_EQ(reason, c.reason);
    }
}

}  // namespace
}  // namespace engine
