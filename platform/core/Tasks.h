#pragma once
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>

namespace Platform {

/// How worker jobs hand their completion back to the main thread.
enum class TaskMode {
    /// A job completes at the first pump after its work finished, in the order the work finished.
    Free,
    /// Each pump waits for every job started before it and completes them in start order, so a
    /// job always completes at the first pump after it was started (deterministic runs and tests).
    Deterministic,
};

namespace TaskDetail {

template <typename T>
struct HandlerOf {
    using Type = std::function<void(T)>;
};
template <>
struct HandlerOf<void> {
    using Type = std::function<void()>;
};

/// One job: the work runs on a worker thread, the completion on the main thread.
class JobBase {
public:
    virtual ~JobBase() = default;
    void Execute();  // worker thread
    void MarkDone(); // worker thread, with the pool's lock held
    void Complete(); // main thread, after Execute
    [[nodiscard]] bool IsDone() const { return _done.load(std::memory_order_acquire); }
    [[nodiscard]] bool IsCompleted() const { return _completed; }
    uint64_t sequence = 0;

protected:
    virtual void Work() = 0;
    virtual void Finish() = 0; // runs the completion handler, if any
    std::mutex _mutex;         // guards the handler slot against Then after the work began

private:
    std::atomic<bool> _done{false};
    std::string _failure; // set when the work threw
    bool _completed = false;
};

void Submit(const std::shared_ptr<JobBase>& aJob);

template <typename T>
class Job final : public JobBase {
public:
    explicit Job(std::function<T()> aWork) : _work(std::move(aWork)) {}
    void SetHandler(std::function<void(T)> aHandler) {
        std::lock_guard lock(_mutex);
        _handler = std::move(aHandler);
    }

private:
    void Work() override { _result.emplace(_work()); }
    void Finish() override {
        std::function<void(T)> handler;
        {
            std::lock_guard lock(_mutex);
            handler = std::move(_handler);
        }
        if (handler && _result) {
            handler(std::move(*_result));
        }
    }
    std::function<T()> _work;
    std::function<void(T)> _handler;
    std::optional<T> _result;
};

template <>
class Job<void> final : public JobBase {
public:
    explicit Job(std::function<void()> aWork) : _work(std::move(aWork)) {}
    void SetHandler(std::function<void()> aHandler) {
        std::lock_guard lock(_mutex);
        _handler = std::move(aHandler);
    }

private:
    void Work() override {
        _work();
        _ran = true;
    }
    void Finish() override {
        std::function<void()> handler;
        {
            std::lock_guard lock(_mutex);
            handler = std::move(_handler);
        }
        if (handler && _ran) {
            handler();
        }
    }
    std::function<void()> _work;
    std::function<void()> _handler;
    bool _ran = false;
};

} // namespace TaskDetail

/// A handle to a worker job. Copies share the job; dropping every handle does not cancel it.
template <typename T>
class Task {
public:
    using Handler = typename TaskDetail::HandlerOf<T>::Type;

    Task() = default;
    explicit Task(std::shared_ptr<TaskDetail::Job<T>> aJob) : _job(std::move(aJob)) {}

    /// The main-thread continuation, given the work's result; it runs in a later
    /// `Tasks::PumpMainThread`, never inside Then. A second Then replaces the first. It does not
    /// run when the work threw (a warning names the failure instead).
    Task& Then(Handler aOnMain) {
        if (_job)
            _job->SetHandler(std::move(aOnMain));
        return *this;
    }
    /// The work has finished (its continuation may still be pending).
    [[nodiscard]] bool IsDone() const { return _job && _job->IsDone(); }
    /// The continuation has run (or was skipped) on the main thread.
    [[nodiscard]] bool IsCompleted() const { return _job && _job->IsCompleted(); }

private:
    std::shared_ptr<TaskDetail::Job<T>> _job;
};

/// Worker jobs that finish on the main thread:
///     Tasks::Run([doc] { return Serialize(doc); }).Then([](std::string aText) { store.Set(key, aText); });
/// The frame loop calls PumpMainThread once per frame; headless tests may call it by hand.
class Tasks {
public:
    /// Starts aWork on a worker thread. aWork must not touch main-thread state.
    template <typename Work>
    static auto Run(Work aWork) -> Task<std::invoke_result_t<Work>> {
        using T = std::invoke_result_t<Work>;
        auto job = std::make_shared<TaskDetail::Job<T>>(std::function<T()>(std::move(aWork)));
        TaskDetail::Submit(job);
        return Task<T>(std::move(job));
    }

    /// Runs the continuations of finished jobs (see TaskMode); returns how many completed.
    static int PumpMainThread();
    /// Waits until every started job has finished its work and completes them all (tests, quit).
    static int WaitAll();
    /// Jobs started whose continuation has not run yet.
    [[nodiscard]] static int PendingCount();

    static void SetMode(TaskMode aMode);
    [[nodiscard]] static TaskMode Mode();
};

} // namespace Platform
