/*
 * Runs chains of steps on pooled managers that an engine scenario ticks. Appending a step starts a
 * manager, which joins the scenario's list in Auto mode; each tick then runs the current step and
 * moves on once it reports done. A tick that finds no current step kills the manager, which
 * returns it to the pool, and then reports completion. The generation counter, advanced by each
 * kill, lets handles and the tick walk tell a reused manager from the chain they knew.
 */
#include "framework/tasks/KelTaskManager.h"

#include <algorithm>
#include <vector>

#include "framework/core/KelEngine.h"
#include "framework/tasks/KelTaskManagerScenario.h"
#include "platform/core/Time.h"

namespace Kelmont::Tasks {
namespace {

// Every manager ever made: managers are never freed, so handles may keep raw pointers.
std::vector<std::unique_ptr<KelTaskManager>>& AllManagers() {
    static std::vector<std::unique_ptr<KelTaskManager>> managers;
    return managers;
}

// Idle managers used as a stack, so the one returned last is handed out first. The pointers do not
// own: AllManagers does.
std::vector<KelTaskManager*>& Pool() {
    static std::vector<KelTaskManager*> pool;
    return pool;
}

// Owned by the engine scenario it was added to; expires when the engine drops it.
std::weak_ptr<ISystem>& CurrentScenario() {
    static std::weak_ptr<ISystem> scenario;
    return scenario;
}

} // namespace

KelTaskManager* KelTaskHandle::Get() const {
    // Reuse does not change the generation, only Kill does. A handle taken at generation 1
    // therefore fails once the chain is killed (2) and still fails after Do hands the manager out
    // again.
    if (_manager == nullptr || _manager->Generation() != _generation || _manager->IsInPool()) {
        return nullptr;
    }
    return _manager;
}

void KelTaskHandle::Kill() const {
    if (KelTaskManager* manager = Get()) {
        manager->Kill();
    }
}

KelTaskManagerScenario& KelTaskManager::Scenario() {
    // The cast relies on this function being the only place that sets the weak pointer. Once the
    // engine has dropped the scenario, the lock fails and a new one is added.
    if (const std::shared_ptr<ISystem> current = CurrentScenario().lock()) {
        return static_cast<KelTaskManagerScenario&>(*current);
    }
    KelTaskManagerScenario& scenario = KelEngine::Add<KelTaskManagerScenario>(-1);
    CurrentScenario() = scenario.weak_from_this();
    return scenario;
}

int KelTaskManager::PoolCount() { return static_cast<int>(Pool().size()); }

KelTaskManager& KelTaskManager::Do(bool aIsCycled) {
    auto& pool = Pool();
    if (pool.empty()) {
        auto& all = AllManagers();
        // The constructor is private, so std::make_unique could not call it.
        all.push_back(std::unique_ptr<KelTaskManager>(new KelTaskManager(aIsCycled)));
        return *all.back();
    }
    KelTaskManager* manager = pool.back();
    pool.pop_back();
    manager->ResetToNew(aIsCycled);
    return *manager;
}

// The event and the completion callback are cleared here and not in Kill, because Execute raises
// the event after Kill has run.
void KelTaskManager::ResetToNew(bool aIsCycled) {
    _inPool = false;
    _isUnscaledTime = false;
    _isKillOnDeinitialize = false;
    _isStarted = false;
    _updateMode = UpdateMode::Auto;
    _completeDelegate = nullptr;
    _queue.clear();
    _currentTask.reset();
    _delay = 0.0f;
    IsCycled = aIsCycled;
    IsPaused = false;
    EventFinished.Clear();
}

std::shared_ptr<ITask> KelTaskManager::MakeDelay(float aTime, bool aIgnoreCycle) {
    auto task = std::make_shared<KelTask<float>>(aIgnoreCycle);
    // The delegate keeps a raw this, which stays valid because managers are never freed.
    task->SetProcess([this](float aSeconds) { return DelayProcess(aSeconds); });
    task->SetArguments(aTime);
    return task;
}

KelTaskManager& KelTaskManager::Delay(float aTime, bool aIgnoreCycle) { return Queue(MakeDelay(aTime, aIgnoreCycle), false); }
KelTaskManager& KelTaskManager::UrgentDelay(float aTime, bool aIgnoreCycle) { return Queue(MakeDelay(aTime, aIgnoreCycle), true); }

// An urgent step goes ahead of the waiting steps but does not interrupt the current one: with A
// running and B waiting, an urgent X gives A, X, B. A null step adds nothing, yet the manager
// still starts.
KelTaskManager& KelTaskManager::Queue(std::shared_ptr<ITask> aTask, bool aUrgent) {
    if (aTask) {
        if (aUrgent) {
            _queue.push_front(std::move(aTask));
        } else {
            _queue.push_back(std::move(aTask));
        }
    }
    Start();
    return *this;
}

KelTaskManager& KelTaskManager::SetUpdate(bool aIsUnscaledTime) {
    _isUnscaledTime = aIsUnscaledTime;
    return *this;
}

KelTaskManager& KelTaskManager::SetKillOnDeinitialize(bool aValue) {
    _isKillOnDeinitialize = aValue;
    return *this;
}

KelTaskManager& KelTaskManager::SetUpdateMode(UpdateMode aUpdateMode) {
    // Add does not look for duplicates, so repeating Auto on a started manager would list it twice
    // and tick it twice a frame.
    if (aUpdateMode == _updateMode) {
        return *this;
    }
    _updateMode = aUpdateMode;
    if (_isStarted) {
        if (aUpdateMode == UpdateMode::Manual) {
            Scenario().Remove(*this);
        } else {
            Scenario().Add(*this);
        }
    }
    return *this;
}

KelTaskManager& KelTaskManager::OnComplete(TaskManagerCompleteDelegate aCallback) {
    _completeDelegate = std::move(aCallback);
    return *this;
}

void KelTaskManager::Start() {
    if (_isStarted) {
        return;
    }
    if (_updateMode == UpdateMode::Auto) {
        Scenario().Add(*this);
    }
    // Takes the step just queued as the current one, so TaskCount does not include it.
    NextTask(false);
    IsPaused = false;
    _isStarted = true;
}

void KelTaskManager::Stop() {
    if (!_isStarted) {
        return;
    }
    if (_updateMode == UpdateMode::Auto) {
        Scenario().Remove(*this);
    }
    _isStarted = false;
}

void KelTaskManager::NextTask(bool aIgnoreCycle) {
    if (_currentTask) {
        if (IsCycled && !aIgnoreCycle) {
            // A cycled step keeps its delegate and arguments for its next round. With A marked
            // aIgnoreCycle, the chain A, B, C runs as A, B, C, B, C and so on.
            _queue.push_back(std::move(_currentTask));
        } else {
            _currentTask->Release();
        }
        _currentTask.reset();
    }
    if (!_queue.empty()) {
        _currentTask = std::move(_queue.front());
        _queue.pop_front();
    }
}

void KelTaskManager::Execute() {
    if (!_isStarted || IsPaused) {
        return;
    }
    if (!_currentTask) {
        // The chain has finished: the manager is idle before anyone hears of it.
        TaskManagerCompleteDelegate callback = std::move(_completeDelegate);
        // A moved-from std::function has an unspecified state, so it is emptied explicitly. The
        // local copy survives even if an event handler calls Do and gets this same manager reset.
        _completeDelegate = nullptr;
        Kill();
        EventFinished.Invoke(*this);
        if (callback) {
            callback();
        }
        return;
    }
    // The step may kill its own manager: hold it, and notice by the generation.
    const std::shared_ptr<ITask> task = _currentTask;
    const uint32_t generation = _generation;
    const bool done = task->Execute();
    // The last test covers a current step replaced during the call: moving on again would pass
    // over its successor before it ran.
    if (_generation != generation || _inPool || task != _currentTask) {
        return;
    }
    if (done) {
        NextTask(task->IgnoreCycle);
    }
}

void KelTaskManager::Kill() {
    if (_inPool) {
        return;
    }
    // Stop must come first, while the started flag and update mode still tell whether the scenario
    // lists this manager.
    Stop();
    for (const auto& task : _queue) {
        task->Release();
    }
    _queue.clear();
    // The current step is dropped without Release, since it may be the one calling Kill and
    // Release would destroy its delegate while it runs. Execute's own pointer keeps it alive until
    // it returns.
    _currentTask.reset();
    _delay = 0.0f;
    ++_generation;
    _inPool = true;
    Pool().push_back(this);
}

void KelTaskManager::Break() {
    if (!_currentTask) {
        return;
    }
    // A broken delay must not leave its time behind for the next delay.
    _delay = 0.0f;
    // Passing the step's own flag keeps a run-once step from being queued again in a cycled chain.
    NextTask(_currentTask->IgnoreCycle);
}

bool KelTaskManager::DelayProcess(float aTime) {
    const float dt = _isUnscaledTime ? Platform::Time::UnscaledDeltaTime() : Platform::Time::DeltaTime();
    // One accumulator is enough, as only the current step runs. For 0.25 s at 0.1 s a tick it
    // holds 0.1, then 0.2, and the third tick ends the delay; the 0.05 s excess is not carried
    // over.
    if (_delay + dt >= aTime) {
        _delay = 0.0f;
        return true;
    }
    _delay += dt;
    return false;
}

// --- scenario ---------------------------------------------------------------------------------

void KelTaskManagerScenario::Add(KelTaskManager& aTaskManager) { _managers.push_back(&aTaskManager); }

void KelTaskManagerScenario::Remove(KelTaskManager& aTaskManager) {
    const auto found = std::find(_managers.begin(), _managers.end(), &aTaskManager);
    if (found != _managers.end()) {
        _managers.erase(found);
    }
}

void KelTaskManagerScenario::KillAll() {
    while (!_managers.empty()) {
        // Kill takes the manager off this list through Stop, which is what ends the loop.
        _managers.back()->Kill();
    }
}

void KelTaskManagerScenario::AddedToEngine() {
    KelScenario::AddedToEngine();
    _managers.clear();
}

void KelTaskManagerScenario::RemovedFromEngine() {
    KelScenario::RemovedFromEngine();
    // Without the scenario nothing would tick them again: they go back to the pool, unfinished.
    std::vector<KelTaskManager*> managers = std::move(_managers);
    _managers.clear();
    for (KelTaskManager* manager : managers) {
        // With the flag already false, Stop returns early, so Kill does not reach Scenario(),
        // which could add a new scenario while this one is being removed.
        manager->_isStarted = false;
        manager->Kill();
    }
}

// The generation rejects a manager killed and reused during the tick; the list search rejects one
// switched to Manual.
bool KelTaskManagerScenario::IsListed(const Entry& aEntry) const {
    return aEntry.manager->Generation() == aEntry.generation && !aEntry.manager->IsInPool() &&
           std::find(_managers.begin(), _managers.end(), aEntry.manager) != _managers.end();
}

void KelTaskManagerScenario::Execute() {
    KelScenario::Execute();
    // Walk the managers the tick started with, the last joined first. A manager killed by another
    // one's step is passed over; one started meanwhile first ticks next frame.
    _walk.clear();
    // Steps can add or remove managers, which would invalidate iterators into the live list, so
    // the walk uses a copy.
    for (KelTaskManager* manager : _managers) {
        _walk.push_back({manager, manager->Generation()});
    }
    for (auto entry = _walk.rbegin(); entry != _walk.rend(); ++entry) {
        if (IsListed(*entry)) {
            entry->manager->Execute();
        }
    }
}

void KelTaskManagerScenario::Deinitialize() {
    KelScenario::Deinitialize();
    for (size_t i = _managers.size(); i-- > 0;) {
        // Going backwards, removing entry i shifts only entries already visited. The check covers
        // a kill that shortens the list by more than one.
        if (i >= _managers.size()) {
            continue;
        }
        if (_managers[i]->IsKillOnDeinitialize()) {
            _managers[i]->Kill();
        }
    }
}

} // namespace Kelmont::Tasks
