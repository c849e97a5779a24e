#pragma once

#include <atomic>

namespace OrvaneEngine {

/// A request to stop an evaluation, raised from another thread or a signal
/// handler (a window's Escape, a console's Ctrl+C) and seen by the thread
/// that evaluates wherever its work can repeat: each step of the grammar,
/// each call, each round of the rounding loop, each long integer loop.
class StopFlag {
public:
    /// Asks the evaluation to stop; safe from a signal handler.
    void raise() noexcept { raised.store(true, std::memory_order_relaxed); }
    /// Lets the next evaluation run.
    void lower() noexcept { raised.store(false, std::memory_order_relaxed); }
    bool isRaised() const noexcept { return raised.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> raised { false };
    static_assert(std::atomic<bool>::is_always_lock_free);
};

/// Makes a flag the one that throwIfStopped() looks at on this thread, for
/// as long as the scope lives; scopes nest, and a null flag never stops.
class StopScope {
public:
    explicit StopScope(const StopFlag* flag);
    ~StopScope();
    StopScope(const StopScope&) = delete;
    StopScope& operator=(const StopScope&) = delete;

private:
    const StopFlag* outer;
};

/// Throws StoppedException where the flag of this thread's scope is raised.
/// One relaxed atomic load: cheap enough for every step.
void throwIfStopped();

} // namespace OrvaneEngine
