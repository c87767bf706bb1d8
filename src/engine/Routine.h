// Work that spans frames, written as C++20 coroutines and resumed by the loop between frames.
//
//   Routine LoadAll() {
//       co_await WaitFrame{};                 // the next frame
//       co_await WaitSeconds{1.5f};           // 1.5 s of scaled time
//       co_await WaitSecondsUnscaled{0.2f};   // real time, runs on while the game is paused
//       co_await WaitUntil{[&] { return done; }};
//       co_await LoadTables();                // another routine, to its end
//   }
//   RoutineHandle h = Routines::Start(LoadAll());  // or behaviour->StartRoutine(...)
//
// A routine never runs inside someone else's frame code: a started routine takes its first step in
// the loop's routine phase of the same frame, after every behaviour has updated.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

struct RoutineTask;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { Frame, ScaledSeconds, UnscaledSeconds, Until };
    Kind kind = Kind::Frame;
    int64_t suspendedAtFrame = 0;
    double until = 0;
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;           // the scheduled chain this frame belongs to
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception();
    };

    // Awaiting a routine runs it from inside the awaiting one until it ends.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

    NestedAwaiter operator co_await() const noexcept { return {handle_}; }

private:
    Handle handle_;
};

// The awaitables. Each waits at least until the next frame, except WaitUntil, which goes straight
// on when its condition already holds.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitSecondsUnscaled {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Names a started routine, to stop it or ask whether it still runs. Stale handles are harmless.
struct RoutineHandle {
    uint64_t id = 0;
    bool IsRunning() const;
    void Stop() const;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// The scheduler the loop steps once a frame.
class Routines {
public:
    // owner: routines of one owner can be stopped together (a behaviour's, when it is destroyed).
    static RoutineHandle Start(Routine routine, const void* owner = nullptr);
    static void Stop(RoutineHandle handle);
    static void StopAll(const void* owner);
    static bool IsRunning(RoutineHandle handle);
    static size_t runningCount();

    // Loop side: resume every routine whose wait is over, and start the new ones.
    static void Step();
    // Drop every routine without resuming it (tests, shutdown).
    static void Clear();

    // For awaitables: park the routine h until wait is over.
    static void Suspend(Routine::Handle h, RoutineWait wait);
};
