/*
 * Drives coroutine chains from one shared list of tasks. Start only queues a routine; Step resumes
 * each task whose wait is over, and the awaitables call Suspend to record the frame and the wait
 * for a later Step. Nested routines hand control to each other directly within a single resume,
 * sharing the task pointer kept in their promises. Stopping marks a task, and marked tasks are
 * freed only outside the stepping pass.
 */
#include "engine/Routine.h"

#include "engine/EngineLog.h"
#include "engine/Time.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

// One scheduled chain: the routine that was started plus whatever it awaits, nested. Only the
// innermost frame (leaf) is ever suspended on a wait; resuming it runs the chain on.
struct RoutineTask {
    uint64_t id = 0;
    const void* owner = nullptr;
    // Owns the outermost frame. In co_await LoadTables() the inner Routine is a temporary inside
    // the awaiting frame, so destroying root destroys the nested frames with it.
    Routine root;
    std::coroutine_handle<> leaf;
    RoutineWait wait;
    bool started = false;
    bool stopped = false;
    bool failed = false;
};

namespace {
// Slack for time sums: 30 steps of a float 1/30 must count as one second.
constexpr double kTimeEpsilon = 1e-6;

struct Scheduler {
    std::vector<std::unique_ptr<RoutineTask>> tasks;
    uint64_t nextId = 1;
    RoutineTask* running = nullptr;
    bool stepping = false;
};

Scheduler& S() {
    static Scheduler s;
    return s;
}

RoutineTask* FindTask(uint64_t id) {
    for (auto& t : S().tasks)
        if (t->id == id && !t->stopped && !t->failed) return t.get();
    return nullptr;
}

// The frame test keeps even WaitSeconds{0} from ending in the frame it began. WaitSeconds{1.5f}
// begun at time 10 on frame 100 has until = 11.5 and ends at the first step from frame 101 on that
// finds the time there. Until has no frame test and asks its predicate at each check.
bool WaitIsOver(const RoutineWait& w) {
    bool nextFrame = Time::frameCount() > w.suspendedAtFrame;
    switch (w.kind) {
        case RoutineWait::Kind::Frame: return nextFrame;
        case RoutineWait::Kind::ScaledSeconds: return nextFrame && Time::timeAsDouble() + kTimeEpsilon >= w.until;
        case RoutineWait::Kind::UnscaledSeconds:
            return nextFrame && Time::unscaledTimeAsDouble() + kTimeEpsilon >= w.until;
        case RoutineWait::Kind::Until: return !w.predicate || w.predicate();
    }
    return true;
}

void Resume(RoutineTask* t, std::coroutine_handle<> h) {
    RoutineTask* outer = S().running;
    S().running = t;
    h.resume();
    S().running = outer;
}

bool Finished(const RoutineTask& t) { return t.stopped || t.failed || t.root.done(); }

// Frames are destroyed outside the loop over tasks: their destructors may start or stop routines.
void RemoveFinished() {
    auto& tasks = S().tasks;
    // Destroyed on return, after the erase, so a destructor that calls Start or Stop finds a
    // consistent list.
    std::vector<std::unique_ptr<RoutineTask>> dead;
    auto keep = std::stable_partition(tasks.begin(), tasks.end(), [](const auto& t) { return !Finished(*t); });
    std::move(keep, tasks.end(), std::back_inserter(dead));
    tasks.erase(keep, tasks.end());
}
}  // namespace

// ---- Routine ----

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Rethrowing is how the current exception is read here. It goes no further, so Step carries on
// with the other tasks. The coroutine then reaches final_suspend, where the failed flag set here
// keeps the parent from resuming.
void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {}
    EngineLog::Error("routine stopped by an exception: " + what);
    if (task) task->failed = true;
}

// Returning the parent's handle resumes it in place; the no-op handle returns control to Resume
// instead. Either way this frame stays suspended at its end, so done() is true and its Routine can
// still destroy it.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    // A failed chain does not go on in its parents; the scheduler drops it whole.
    if (p.continuation && !(p.task && p.task->failed)) return p.continuation;
    return std::noop_coroutine();
}

// Returning child runs it at once, within the same resume. Start sets the task pointer on the root
// only, so it is copied down at each level; without it Suspend could not find the task.
std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    child.promise().continuation = parent;
    child.promise().task = parent.promise().task;
    return child;
}

// ---- Awaitables ----

void WaitFrame::await_suspend(Routine::Handle h) const {
    Routines::Suspend(h, {RoutineWait::Kind::Frame, Time::frameCount(), 0, {}});
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    Routines::Suspend(h, {RoutineWait::Kind::ScaledSeconds, Time::frameCount(), Time::timeAsDouble() + seconds, {}});
}

void WaitSecondsUnscaled::await_suspend(Routine::Handle h) const {
    Routines::Suspend(
        h, {RoutineWait::Kind::UnscaledSeconds, Time::frameCount(), Time::unscaledTimeAsDouble() + seconds, {}});
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    Routines::Suspend(h, {RoutineWait::Kind::Until, Time::frameCount(), 0, predicate});
}

// ---- Handles ----

bool RoutineHandle::IsRunning() const { return Routines::IsRunning(*this); }
void RoutineHandle::Stop() const { Routines::Stop(*this); }

// ---- Scheduler ----

RoutineHandle Routines::Start(Routine routine, const void* owner) {
    // The empty handle has id 0, which matches no task because ids count from 1.
    if (!routine.valid() || routine.done()) return {};
    auto t = std::make_unique<RoutineTask>();
    t->id = S().nextId++;
    t->owner = owner;
    t->root = std::move(routine);
    // The task lives on the heap, so this pointer stays valid when the unique_ptr moves into the
    // list and when the list grows.
    t->root.handle().promise().task = t.get();
    RoutineHandle h{t->id};
    S().tasks.push_back(std::move(t));
    return h;
}

// A routine may stop itself or another during a pass. Its frame may still be executing then, so it
// is only marked; it runs on to its next suspension and is freed when the pass ends.
void Routines::Stop(RoutineHandle handle) {
    if (RoutineTask* t = FindTask(handle.id)) t->stopped = true;
    if (!S().stepping) RemoveFinished();
}

void Routines::StopAll(const void* owner) {
    // Null marks tasks without an owner, so it must not match them all.
    if (!owner) return;
    for (auto& t : S().tasks)
        if (t->owner == owner) t->stopped = true;
    if (!S().stepping) RemoveFinished();
}

bool Routines::IsRunning(RoutineHandle handle) {
    RoutineTask* t = FindTask(handle.id);
    return t && !t->root.done();
}

size_t Routines::runningCount() {
    return static_cast<size_t>(
        std::count_if(S().tasks.begin(), S().tasks.end(), [](const auto& t) { return !Finished(*t); }));
}

void Routines::Step() {
    Scheduler& s = S();
    if (s.stepping) return;
    s.stepping = true;
    // By index: routines started during the pass are appended and take their first step in it.
    for (size_t i = 0; i < s.tasks.size(); ++i) {
        RoutineTask* t = s.tasks[i].get();
        if (Finished(*t)) continue;
        if (!t->started) {
            t->started = true;
            Resume(t, t->root.handle());
        } else if (t->leaf && WaitIsOver(t->wait)) {
            std::coroutine_handle<> leaf = t->leaf;
            // Cleared before resuming, because the routine may suspend again inside Resume and
            // store its new leaf; clearing afterwards would lose that one and the task would never
            // wake.
            t->leaf = {};
            Resume(t, leaf);
        }
    }
    s.stepping = false;
    RemoveFinished();
}

void Routines::Clear() {
    // From inside a routine the running frame cannot be destroyed yet; the pass drops them all.
    if (S().stepping) {
        for (auto& t : S().tasks) t->stopped = true;
        return;
    }
    // Swapping first leaves an empty, valid list for frame destructors that start or stop
    // routines.
    std::vector<std::unique_ptr<RoutineTask>> dead;
    dead.swap(S().tasks);
}

void Routines::Suspend(Routine::Handle h, RoutineWait wait) {
    RoutineTask* t = h.promise().task;
    if (!t) {
        EngineLog::Error("a routine waited without being started by Routines::Start; it will never resume");
        return;
    }
    t->leaf = h;
    t->wait = std::move(wait);
}
