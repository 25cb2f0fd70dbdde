/*
 * Runs started coroutines from one process-wide list, resuming each when the wait it recorded
 * comes due. A co_await goes through await_transform, which notes the kind of wait and its target
 * in the promise; a later frame or fixed-step pass finds the innermost routine of an entry, tests
 * that wait and resumes it, then its parent if it ended. Stopping only marks an entry; freeing its
 * coroutine frames is left to Sweep, which does nothing while the pass depth is above zero.
 */
#include "platform/scene/Routine.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/core/LogSink.h"
#include "platform/core/Ref.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
namespace {

// Waits end on the first frame whose clock has reached the target, within float drift.
constexpr double kWaitTolerance = 1e-6;

// One started routine. It owns the chain of frames hanging from root, but a bare handle frees
// nothing by itself, so Sweep destroys the chain before it erases the entry.
struct Entry {
    uint64_t id = 0;
    // Only compared by address in StopAll, which the component's destructor also calls; ownerRef
    // is what tells a pass that the owner is gone.
    const SceneComponent* owner = nullptr;
    Ref<SceneComponent> ownerRef;
    Routine::Handle root;
    bool cancelled = false;
    bool running = false;
};

struct Scheduler {
    // Held by pointer, so an Entry& stays good when a routine started during a pass makes the
    // vector grow.
    std::vector<std::unique_ptr<Entry>> entries;
    uint64_t nextId = 1;
    uint64_t fixedSteps = 0;
    int depth = 0; // nested passes (a routine that starts or stops another while running)
};

Scheduler& TheScheduler() {
    // Never destroyed: components deleted during static destruction still stop their routines.
    static Scheduler* scheduler = new Scheduler();
    return *scheduler;
}

void DestroyChain(Routine::Handle aRoot) {
    // Children first: each frame owns nothing of its child's frame.
    std::vector<Routine::Handle> chain;
    for (Routine::Handle h = aRoot; h; h = h.promise().child)
        chain.push_back(h);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        it->destroy();
}

Routine::Handle Deepest(Routine::Handle aRoot) {
    Routine::Handle h = aRoot;
    // Only the innermost routine has a wait that can come due; those above it sit at
    // WaitKind::Child.
    while (h.promise().wait == Routine::WaitKind::Child && h.promise().child)
        h = h.promise().child;
    return h;
}

bool IsDue(const Routine::promise_type& aPromise, bool aFixedPass) {
    const Scheduler& s = TheScheduler();
    switch (aPromise.wait) {
    // RunFixedStep counts before its pass: a wait made at count 7 is due at 8, and one made during
    // that pass stores 8 and holds until 9.
    case Routine::WaitKind::NextFixedStep: return aFixedPass && aPromise.fixedStep < s.fixedSteps;
    case Routine::WaitKind::None:
    case Routine::WaitKind::Child: return false;
    default: break;
    }
    // Even Seconds{0} or a condition that already holds waits for a later frame, so a loop around
    // such a wait goes round at most once a frame.
    if (aFixedPass || Time::FrameCount() <= aPromise.frame)
        return false;
    switch (aPromise.wait) {
    case Routine::WaitKind::NextFrame: return true;
    // Waiting 0.5 from time 2.0 sets until to 2.5, and a clock at 2.4999995 already counts as
    // there.
    case Routine::WaitKind::Seconds: return Time::SinceStart() + kWaitTolerance >= aPromise.until;
    case Routine::WaitKind::RealSeconds: return Time::Realtime() + kWaitTolerance >= aPromise.until;
    case Routine::WaitKind::Until: return !aPromise.condition || aPromise.condition();
    default: return false;
    }
}

// Resumes h and, each time a nested routine ends, its parent; returns when the chain waits again
// or the root ends.
void ResumeChain(Entry& aEntry, Routine::Handle aHandle) {
    Routine::Handle h = aHandle;
    while (true) {
        h.promise().wait = Routine::WaitKind::None;
        h.resume();
        // A routine cancelled while running still gets as far as this suspension, but its parent
        // is not resumed. If it is merely unfinished, it has recorded a new wait.
        if (aEntry.cancelled || !h.done())
            return;
        Routine::promise_type* parent = h.promise().parent;
        // A finished root is not destroyed here, because callers still ask root.done(); that is
        // left to Sweep.
        if (parent == nullptr)
            return;
        Routine::Handle parentHandle = Routine::Handle::from_promise(*parent);
        // Unlinked before the frame goes, so that Deepest and DestroyChain cannot follow a handle
        // to freed memory.
        parent->child = nullptr;
        h.destroy();
        h = parentHandle;
    }
}

void Sweep() {
    Scheduler& s = TheScheduler();
    if (s.depth > 0)
        return;
    auto& entries = s.entries;
    for (auto& entry : entries) {
        // A running entry is passed over, since a coroutine may only be destroyed while suspended;
        // one that stops itself is freed by a later sweep.
        if (!entry->running && (entry->cancelled || entry->root.done())) {
            DestroyChain(entry->root);
            entry->root = nullptr;
        }
    }
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const auto& e) { return !e->root; }), entries.end());
}

void RunPass(bool aFixedPass) {
    Scheduler& s = TheScheduler();
    ++s.depth;
    // Routines started during the pass already ran their first part; they wait for the next one.
    const size_t count = s.entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *s.entries[i];
        if (entry.cancelled || entry.running || entry.root.done())
            continue;
        if (entry.ownerRef.IsNone()) {
            entry.cancelled = true;
            continue;
        }
        Routine::Handle deepest = Deepest(entry.root);
        if (!IsDue(deepest.promise(), aFixedPass))
            continue;
        entry.running = true;
        ResumeChain(entry, deepest);
        entry.running = false;
    }
    --s.depth;
    Sweep();
}

} // namespace

void Routine::Release() {
    if (_handle) {
        DestroyChain(_handle);
        _handle = nullptr;
    }
}

// Logging without rethrowing lets the coroutine reach its final suspend point. It then counts as
// done, and a parent awaiting it carries on as after a normal end.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        LogSink::Write(LogType::Exception, std::string("[Routine] A routine failed and ended: ") + e.what(), {});
    } catch (...) {
        LogSink::Write(LogType::Exception, "[Routine] A routine failed and ended", {});
    }
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::NextFrame;
    frame = Time::FrameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Seconds aWait) {
    wait = WaitKind::Seconds;
    frame = Time::FrameCount();
    until = Time::SinceStart() + aWait.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(RealSeconds aWait) {
    wait = WaitKind::RealSeconds;
    frame = Time::FrameCount();
    until = Time::Realtime() + aWait.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Until aWait) {
    wait = WaitKind::Until;
    frame = Time::FrameCount();
    condition = std::move(aWait.condition);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFixedStep) {
    wait = WaitKind::NextFixedStep;
    fixedStep = TheScheduler().fixedSteps;
    return {};
}

// Takes over the child's frame. An empty child, or one that ends in its first part, lets the
// parent go on without suspending; otherwise the child is linked below this promise, and
// ResumeChain resumes the parent when it ends.
Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine aChild) {
    Handle handle = aChild.Take();
    if (!handle)
        return {true};
    handle.resume(); // its first part runs now, as a started routine's does
    if (handle.done()) {
        handle.destroy();
        return {true};
    }
    handle.promise().parent = this;
    child = handle;
    wait = WaitKind::Child;
    return {false};
}

uint64_t Routines::Start(SceneComponent& aOwner, Routine aRoutine) {
    Routine::Handle handle = aRoutine.Take();
    if (!handle)
        return 0;
    Scheduler& s = TheScheduler();
    auto entry = std::make_unique<Entry>();
    entry->id = s.nextId++;
    entry->owner = &aOwner;
    entry->ownerRef = Ref<SceneComponent>(&aOwner);
    entry->root = handle;
    Entry& added = *entry;
    s.entries.push_back(std::move(entry));
    // With the depth raised, a Stop called from inside the first part only marks entries.
    ++s.depth;
    added.running = true;
    ResumeChain(added, handle);
    added.running = false;
    --s.depth;
    // Read before Sweep, which may free the entry that added refers to.
    const uint64_t id = added.cancelled || added.root.done() ? 0 : added.id;
    Sweep();
    return id;
}

void Routines::Stop(uint64_t aId) {
    for (auto& entry : TheScheduler().entries) {
        if (entry->id == aId)
            entry->cancelled = true;
    }
    Sweep();
}

void Routines::StopAll(const SceneComponent& aOwner) {
    for (auto& entry : TheScheduler().entries) {
        if (entry->owner == &aOwner)
            entry->cancelled = true;
    }
    Sweep();
}

bool Routines::IsRunning(uint64_t aId) {
    for (const auto& entry : TheScheduler().entries) {
        if (entry->id == aId)
            return !entry->cancelled && !entry->root.done();
    }
    return false;
}

int Routines::Count() {
    int count = 0;
    for (const auto& entry : TheScheduler().entries) {
        if (!entry->cancelled && !entry->root.done())
            ++count;
    }
    return count;
}

void Routines::RunFrame() { RunPass(false); }

void Routines::RunFixedStep() {
    ++TheScheduler().fixedSteps;
    RunPass(true);
}

// Ids keep counting up across a reset, so one held from before it cannot name a newer routine.
void Routines::Reset() {
    Scheduler& s = TheScheduler();
    for (auto& entry : s.entries)
        entry->cancelled = true;
    const int depth = s.depth;
    s.depth = 0;
    Sweep();
    s.depth = depth;
    s.fixedSteps = 0;
}

} // namespace Platform
