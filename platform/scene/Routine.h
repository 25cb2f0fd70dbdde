#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace Platform {

class SceneComponent;

/// Waits a routine can `co_await`:
///   co_await NextFrame{};           // the next frame, after the frame callbacks
///   co_await Seconds{0.5};          // scaled game time (never ends at time scale 0)
///   co_await RealSeconds{0.5};      // real time, also at time scale 0
///   co_await Until{[&] { return done; }};  // checked once a frame
///   co_await NextFixedStep{};       // after the next fixed step
///   co_await OtherRoutine();        // runs it to its end inside this one
struct NextFrame {};
struct Seconds {
    double seconds = 0.0;
};
struct RealSeconds {
    double seconds = 0.0;
};
struct Until {
    std::function<bool()> condition;
};
struct NextFixedStep {};

/// A resumable per-frame routine (a C++20 coroutine), owned by a component:
///
///     Platform::Routine Blink() {
///         for (int i = 0; i < 3; ++i) { Toggle(); co_await Platform::Seconds{0.25}; }
///     }
///     StartRoutine(Blink());
///
/// A routine object does nothing until started; it runs up to its first wait at once.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, NextFrame, Seconds, RealSeconds, Until, NextFixedStep, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0.0;              // target time for Seconds / RealSeconds
        int64_t frame = 0;               // frame of the suspension: waits end in a later frame
        uint64_t fixedStep = 0;          // fixed-step count at the suspension
        std::function<bool()> condition; // Until
        Handle child;                    // a nested routine run to its end
        promise_type* parent = nullptr;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(Seconds aWait);
        std::suspend_always await_transform(RealSeconds aWait);
        std::suspend_always await_transform(Until aWait);
        std::suspend_always await_transform(NextFixedStep);
        struct ChildAwaiter {
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine aChild);
    };

    Routine() = default;
    Routine(Routine&& aOther) noexcept : _handle(std::exchange(aOther._handle, nullptr)) {}
    Routine& operator=(Routine&& aOther) noexcept {
        if (this != &aOther) {
            Release();
            _handle = std::exchange(aOther._handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete; // one owner per coroutine frame
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Release(); }

    [[nodiscard]] bool IsValid() const { return static_cast<bool>(_handle); }
    [[nodiscard]] bool IsDone() const { return !_handle || _handle.done(); }
    /// Hands the coroutine over (the scheduler takes it).
    [[nodiscard]] Handle Take() { return std::exchange(_handle, nullptr); }

private:
    explicit Routine(Handle aHandle) : _handle(aHandle) {}
    void Release();

    Handle _handle;
};

/// The scheduler of every running routine (static; main thread). The frame loop resumes them.
class Routines {
public:
    /// Runs aRoutine up to its first wait, then keeps it for aOwner; 0 when it already ended.
    static uint64_t Start(SceneComponent& aOwner, Routine aRoutine);
    static void Stop(uint64_t aId);
    static void StopAll(const SceneComponent& aOwner);
    [[nodiscard]] static bool IsRunning(uint64_t aId);
    [[nodiscard]] static int Count();

    /// Resumes routines waiting for a frame, seconds, real seconds or a condition.
    static void RunFrame();
    /// Resumes routines waiting for a fixed step.
    static void RunFixedStep();
    /// Ends every routine (tests, the end of a run).
    static void Reset();
};

} // namespace Platform
