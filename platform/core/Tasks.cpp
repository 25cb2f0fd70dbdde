#include "platform/core/Tasks.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <thread>
#include <vector>

#include "platform/core/LogSink.h"

namespace Platform {
namespace {

using TaskDetail::JobBase;

/// A small pool of worker threads, started on first use and joined at process exit.
class WorkerPool {
public:
    WorkerPool() {
        const unsigned count = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
        for (unsigned i = 0; i < count; ++i) {
            _threads.emplace_back([this] { WorkerLoop(); });
        }
    }

    ~WorkerPool() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        for (std::thread& thread : _threads) {
            thread.join();
        }
    }

    void Submit(const std::shared_ptr<JobBase>& aJob) {
        {
            std::lock_guard lock(_mutex);
            aJob->sequence = _nextSequence++;
            _queue.push_back(aJob);
            _started.push_back(aJob);
        }
        _wake.notify_one();
    }

    // Main thread: the jobs to complete now, in the order the mode asks for.
    std::vector<std::shared_ptr<JobBase>> TakeCompletable(bool aWaitForAll) {
        std::unique_lock lock(_mutex);
        std::vector<std::shared_ptr<JobBase>> ready;
        if (aWaitForAll) {
            _finished.wait(
                lock, [this] { return std::all_of(_started.begin(), _started.end(), [](const auto& aJob) { return aJob->IsDone(); }); });
            ready.assign(_started.begin(), _started.end());
            _started.clear();
            _doneOrder.clear();
            return ready;
        }
        // Free mode: in the order the work finished.
        ready = std::move(_doneOrder);
        _doneOrder.clear();
        std::erase_if(_started, [](const auto& aJob) { return aJob->IsDone(); });
        return ready;
    }

    int Pending() {
        std::lock_guard lock(_mutex);
        return static_cast<int>(_started.size());
    }

    TaskMode mode = TaskMode::Free;

private:
    void WorkerLoop() {
        for (;;) {
            std::shared_ptr<JobBase> job;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
                if (_queue.empty()) {
                    return;
                }
                job = std::move(_queue.front());
                _queue.pop_front();
            }
            job->Execute();
            {
                // Done and listed together, so a pump that sees IsDone also finds the job.
                std::lock_guard lock(_mutex);
                job->MarkDone();
                _doneOrder.push_back(job);
            }
            _finished.notify_all();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _finished;
    std::deque<std::shared_ptr<JobBase>> _queue;      // not yet picked up by a worker
    std::vector<std::shared_ptr<JobBase>> _started;   // started, not yet handed to the main thread
    std::vector<std::shared_ptr<JobBase>> _doneOrder; // work finished, in finishing order
    std::vector<std::thread> _threads;
    uint64_t _nextSequence = 0;
    bool _stopping = false;
};

WorkerPool& Pool() {
    static WorkerPool pool;
    return pool;
}

int CompleteAll(std::vector<std::shared_ptr<JobBase>> aJobs) {
    std::sort(aJobs.begin(), aJobs.end(), [](const auto& aA, const auto& aB) { return aA->sequence < aB->sequence; });
    int count = 0;
    for (const auto& job : aJobs) {
        if (!job->IsCompleted()) {
            job->Complete();
            ++count;
        }
    }
    return count;
}

} // namespace

namespace TaskDetail {

void JobBase::Execute() {
    try {
        Work();
    } catch (const std::exception& aError) {
        _failure = aError.what();
        if (_failure.empty())
            _failure = "an exception";
    } catch (...) {
        _failure = "an unknown exception";
    }
}

void JobBase::MarkDone() { _done.store(true, std::memory_order_release); }

void JobBase::Complete() {
    _completed = true;
    if (!_failure.empty()) {
        LogSink::Write(LogSeverity::Warning, "[Tasks] A worker job failed (" + _failure + "); its completion is skipped");
        return;
    }
    Finish();
}

void Submit(const std::shared_ptr<JobBase>& aJob) { Pool().Submit(aJob); }

} // namespace TaskDetail

int Tasks::PumpMainThread() {
    WorkerPool& pool = Pool();
    auto ready = pool.TakeCompletable(pool.mode == TaskMode::Deterministic);
    if (pool.mode == TaskMode::Free) {
        // Keep finishing order in free mode; CompleteAll sorts, so complete one by one here.
        int count = 0;
        for (const auto& job : ready) {
            if (!job->IsCompleted()) {
                job->Complete();
                ++count;
            }
        }
        return count;
    }
    return CompleteAll(std::move(ready));
}

int Tasks::WaitAll() {
    int total = 0;
    // A continuation may start new jobs; keep going until none is left.
    while (Pool().Pending() > 0) {
        total += CompleteAll(Pool().TakeCompletable(true));
    }
    return total;
}

int Tasks::PendingCount() { return Pool().Pending(); }

void Tasks::SetMode(TaskMode aMode) { Pool().mode = aMode; }
TaskMode Tasks::Mode() { return Pool().mode; }

} // namespace Platform
