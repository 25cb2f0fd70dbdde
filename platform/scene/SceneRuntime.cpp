/*
 * Drives the life of components and objects: waking, switching on and off, starting, calling per
 * step or frame, and destroying at the frame's end. Refresh and ComponentAdded lead to SwitchOn,
 * which enters a component in the ordered _registered list and the start queue; RunStarts works
 * off that queue ahead of the walks in RunFixedStep and RunFrame. Destroy, Load and Unload only
 * queue work, which RunEndOfFrame carries out, destroys first. Callbacks may add or remove things
 * at any point, so loops that call components run over copied Ref handles, which read as null once
 * their target is gone.
 */
#include "platform/scene/SceneRuntime.h"

#include <algorithm>

#include "platform/scene/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/LogSink.h"
#include "platform/core/Ref.h"
#include "platform/scene/Transform.h"

namespace Platform {
namespace {

// Destroys requested while destroying (from OnDestroyed) run in further rounds of the same frame
// end, up to this many.
constexpr int kDestroyRounds = 16;
// Components that start others from OnStart get those started in the same frame, up to this many rounds.
constexpr int kStartRounds = 64;

std::vector<Ref<SceneComponent>> Refs(const std::vector<SceneComponent*>& aComponents) {
    std::vector<Ref<SceneComponent>> refs;
    refs.reserve(aComponents.size());
    for (SceneComponent* component : aComponents)
        refs.emplace_back(component);
    return refs;
}

} // namespace

SceneRuntime& SceneRuntime::Get() {
    // Never destroyed: components that outlive static destruction may still call back into it.
    static SceneRuntime* runtime = new SceneRuntime();
    return *runtime;
}

// Changes only the pointers and runs no callbacks; AdoptChild follows it with Refresh to bring the
// active flags up to date.
void SceneRuntime::AssignScene(SceneObject& aObject, Scene* aScene) {
    aObject._scene = aScene;
    for (const auto& child : aObject._children)
        AssignScene(*child, aScene);
}

// An object is active when its own flag is set and its parent is active in the hierarchy; for a
// root, the scene's _live flag takes the parent's place, and a detached root is never active. An
// unchanged result ends the descent: when a parent is switched on, a child whose own flag is off
// stays false, and its subtree is not visited.
void SceneRuntime::Refresh(SceneObject& aObject) {
    const bool parentActive =
        aObject._parent != nullptr ? aObject._parent->_activeInHierarchy : (aObject._scene != nullptr && aObject._scene->_live);
    const bool now = aObject._activeSelf && parentActive;
    if (now == aObject._activeInHierarchy)
        return;
    // Stored before any callback runs, so that a nested SetActive compares against the new state
    // and the loop below can notice that it was reversed.
    aObject._activeInHierarchy = now;

    std::vector<SceneComponent*> components;
    for (const auto& component : aObject._components)
        components.push_back(component.get());
    const std::vector<Ref<SceneComponent>> refs = Refs(components);
    for (const Ref<SceneComponent>& ref : refs) {
        SceneComponent* component = ref.Get();
        if (component == nullptr || component->_destroyPending)
            continue;
        if (now) {
            if (!aObject._activeInHierarchy)
                break; // a callback switched the object off again
            // Waking happens once per component and does not depend on _enabled; only switching on
            // does.
            if (!component->_awake) {
                component->_awake = true;
                component->OnWake();
            }
            // Everything is checked again because OnWake may have disabled the component, asked
            // for its destruction or switched the object off. As _awake is already set,
            // EnabledChanged may also have switched it on by now, and OnSwitchOn must not run
            // twice.
            if (component->_enabled && !component->_switchedOn && aObject._activeInHierarchy && !component->_destroyPending) {
                SwitchOn(*component);
            }
        } else {
            if (aObject._activeInHierarchy)
                break; // switched on again meanwhile
            if (component->_switchedOn)
                SwitchOff(*component);
            // Runs for components that were not switched on too, since EnabledChanged does not
            // itself stop routines when a component is disabled.
            Routines::StopAll(*component);
        }
    }

    std::vector<Ref<SceneObject>> children;
    for (const auto& child : aObject._children)
        children.emplace_back(child.get());
    for (const Ref<SceneObject>& ref : children) {
        SceneObject* child = ref.Get();
        // A callback may have moved the child elsewhere; its state then no longer depends on this
        // object.
        if (child != nullptr && child->_parent == &aObject)
            Refresh(*child);
    }
}

void SceneRuntime::ComponentAdded(SceneComponent& aComponent, bool aNotify) {
    if (const TypeInfo* type = TypeInfo::Of(aComponent)) {
        // The order has to be known before SwitchOn, because Register sorts by it.
        if (const auto it = executionOrder.find(type->Name()); it != executionOrder.end())
            aComponent._executionOrder = it->second;
    }
    SceneObject& object = aComponent.GetSceneObject();
    // The component stays asleep here; a later Refresh that turns the object active wakes it.
    if (!aNotify || !object._activeInHierarchy)
        return;
    aComponent._awake = true;
    aComponent.OnWake();
    if (aComponent._enabled && !aComponent._switchedOn && object._activeInHierarchy && !aComponent._destroyPending)
        SwitchOn(aComponent);
}

// Does nothing before the component has woken: Refresh and ComponentAdded read _enabled right
// after OnWake, so a change made earlier is picked up there.
void SceneRuntime::EnabledChanged(SceneComponent& aComponent) {
    if (!aComponent.GetSceneObject()._activeInHierarchy || !aComponent._awake || aComponent._destroyPending)
        return;
    if (aComponent._enabled && !aComponent._switchedOn) {
        SwitchOn(aComponent);
    } else if (!aComponent._enabled && aComponent._switchedOn) {
        SwitchOff(aComponent);
    }
}

void SceneRuntime::SwitchOn(SceneComponent& aComponent) {
    aComponent._switchedOn = true;
    Register(aComponent);
    // OnStart is due once in a component's life. If it goes on, off and on again before the next
    // RunStarts, _startQueued is still true and the queue keeps a single entry.
    if (!aComponent._started && !aComponent._startQueued) {
        aComponent._startQueued = true;
        _startQueue.push_back(&aComponent);
    }
    aComponent.OnSwitchOn();
}

// Leaves the component in _registered and in the start queue, where RunStarts and the walks pass
// over it; it keeps its place for the next SwitchOn, and Forget is what removes it.
void SceneRuntime::SwitchOff(SceneComponent& aComponent) {
    aComponent._switchedOn = false;
    aComponent.OnSwitchOff();
}

void SceneRuntime::Register(SceneComponent& aComponent) {
    if (aComponent._registered)
        return;
    aComponent._registered = true;
    // Lower execution order first, then the older sequence number. With (order 0, sequence 5), (0,
    // 9) and (10, 2) in the list, a new (0, 7) lands between the first two. The binary search
    // needs the list sorted, so neither value may change while a component is registered.
    const auto before = [](const SceneComponent* aA, const SceneComponent* aB) {
        return aA->_executionOrder != aB->_executionOrder ? aA->_executionOrder < aB->_executionOrder : aA->_sequence < aB->_sequence;
    };
    _registered.insert(std::upper_bound(_registered.begin(), _registered.end(), &aComponent, before), &aComponent);
}

// Both lists hold raw pointers, so this must run before the component's memory is released. The
// two flags spare the linear searches when there is nothing to remove.
void SceneRuntime::Forget(SceneComponent& aComponent) {
    if (aComponent._registered) {
        _registered.erase(std::remove(_registered.begin(), _registered.end(), &aComponent), _registered.end());
        aComponent._registered = false;
    }
    if (aComponent._startQueued) {
        _startQueue.erase(std::remove(_startQueue.begin(), _startQueue.end(), &aComponent), _startQueue.end());
        aComponent._startQueued = false;
    }
}

void SceneRuntime::RunStarts() {
    for (int round = 0; round < kStartRounds && !_startQueue.empty(); ++round) {
        // Works on a batch and empties the queue first, so that components switched on from
        // OnStart collect for the next round. If A adds B in its OnStart, B starts in round two of
        // the same call; what is left after the last round waits for the next call.
        const std::vector<Ref<SceneComponent>> batch = Refs(_startQueue);
        for (SceneComponent* component : _startQueue)
            component->_startQueued = false;
        _startQueue.clear();
        for (const Ref<SceneComponent>& ref : batch) {
            SceneComponent* component = ref.Get();
            // A component that was switched off meanwhile is dropped from the queue unstarted;
            // with _startQueued cleared, its next SwitchOn queues it again.
            if (component == nullptr || !component->_switchedOn || component->_started || component->_destroyPending)
                continue;
            // Set before the call, so that switching off and on within OnStart does not queue a
            // second start.
            component->_started = true;
            component->OnStart();
        }
    }
}

namespace {

// The handles of the walks in progress, by nesting depth, kept so that the walks of a steady
// frame allocate nothing.
struct WalkScratch {
    std::vector<std::vector<Ref<SceneComponent>>> lists;
    size_t depth = 0;
};

WalkScratch& Scratch() {
    static WalkScratch* scratch = new WalkScratch(); // as the runtime, never destroyed
    return *scratch;
}

// Calls aCall for the components that are active, started and not about to be destroyed. The list
// is copied first, so components registered during the walk are not reached until the next one.
template <class F>
void Walk(const std::vector<SceneComponent*>& aRegistered, F aCall) {
    WalkScratch& scratch = Scratch();
    if (scratch.lists.size() <= scratch.depth)
        scratch.lists.resize(scratch.depth + 1);
    // Moved out rather than referenced: a nested walk started by a callback may resize `lists`,
    // which would invalidate a reference into it. The nested walk sees the raised depth and takes
    // the next slot.
    std::vector<Ref<SceneComponent>> refs = std::move(scratch.lists[scratch.depth]);
    refs.clear();
    for (SceneComponent* component : aRegistered)
        refs.emplace_back(component);
    ++scratch.depth;
    for (const Ref<SceneComponent>& ref : refs) {
        SceneComponent* component = ref.Get();
        if (component != nullptr && component->IsActiveAndEnabled() && component->IsStarted() && !component->IsDestroyPending()) {
            aCall(*component);
        }
    }
    --scratch.depth;
    // Clearing drops the handles but keeps the capacity, which goes back to the same slot for the
    // next walk at this depth.
    refs.clear();
    scratch.lists[scratch.depth] = std::move(refs);
}

} // namespace

void SceneRuntime::RunFixedStep() {
    RunStarts();
    Walk(_registered, [](SceneComponent& aComponent) { aComponent.OnFixedStep(); });
}

void SceneRuntime::RunFrame() {
    RunStarts();
    Walk(_registered, [](SceneComponent& aComponent) { aComponent.OnFrame(); });
}

// Starts nothing itself, so a component added during OnFrame gets neither OnStart nor OnAfterFrame
// in this frame; the next RunStarts picks it up.
void SceneRuntime::RunAfterFrame() {
    Walk(_registered, [](SceneComponent& aComponent) { aComponent.OnAfterFrame(); });
}

// Does not ask for IsStarted as Walk does, so active components hear of the pause even before
// their OnStart.
void SceneRuntime::BroadcastAppPause(bool aPaused) {
    const std::vector<Ref<SceneComponent>> refs = Refs(_registered);
    for (const Ref<SceneComponent>& ref : refs) {
        if (SceneComponent* component = ref.Get(); component != nullptr && component->IsActiveAndEnabled())
            component->OnAppPause(aPaused);
    }
}

void SceneRuntime::Destroy(Object* aObject, double aDelaySeconds) {
    if (aObject == nullptr)
        return;
    // Negative delays count as zero. At time 10 a delay of 2.5 gives a due time of 12.5.
    const double due = Time::SinceStart() + std::max(0.0, aDelaySeconds);
    if (auto* object = dynamic_cast<SceneObject*>(aObject)) {
        if (object->_scene == nullptr) {
            LogSink::Write(LogSeverity::Warning,
                           "[SceneObject] `" + object->GetName() + "` is not in a scene (a template?); Destroy ignored");
            return;
        }
        // Only an immediate request marks the object at once; with a delay it keeps running
        // normally until DestroyNow sets the flag. Repeated requests may queue several entries,
        // and those left after the first has been carried out find a null handle.
        if (aDelaySeconds <= 0.0)
            object->_destroyPending = true;
        _destroyQueue.push_back({Ref<Object>(object), due});
        return;
    }
    if (auto* component = dynamic_cast<SceneComponent*>(aObject)) {
        if (dynamic_cast<Transform*>(component) != nullptr) {
            LogSink::Write(LogSeverity::Warning,
                           "[SceneObject] The transform of `" + component->GetName() + "` cannot be destroyed alone; destroy its object");
            return;
        }
        if (component->_object == nullptr || component->_object->_scene == nullptr) {
            LogSink::Write(LogSeverity::Warning,
                           "[SceneObject] A component of `" + component->GetName() + "` is not in a scene; Destroy ignored");
            return;
        }
        if (aDelaySeconds <= 0.0)
            component->_destroyPending = true;
        _destroyQueue.push_back({Ref<Object>(component), due});
        return;
    }
    LogSink::Write(LogSeverity::Warning,
                   "[SceneObject] `" + aObject->GetName() + "` is neither a scene object nor a component; Destroy ignored");
}

// Puts each object before its descendants, so the first entry is aObject itself; DestroyNow relies
// on that.
void SceneRuntime::CollectSubtree(SceneObject& aObject, std::vector<SceneObject*>& aOut) {
    aOut.push_back(&aObject);
    for (const auto& child : aObject._children)
        CollectSubtree(*child, aOut);
}

// Switches off, ends the routines, reports the destruction and only then deletes. A component that
// never woke gets no OnDestroyed.
void SceneRuntime::DestroyNow(SceneComponent& aComponent) {
    aComponent._destroyPending = true;
    if (aComponent._switchedOn)
        SwitchOff(aComponent);
    Routines::StopAll(aComponent);
    if (aComponent._awake && !aComponent._destroyedCalled) {
        aComponent._destroyedCalled = true;
        aComponent.OnDestroyed();
    }
    auto& list = aComponent._object->_components;
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &aComponent; });
    if (it != list.end()) {
        // Taken out of the list before it is deleted, so that its destructor runs while the
        // object's component list is already consistent.
        std::unique_ptr<SceneComponent> owned = std::move(*it);
        list.erase(it);
        owned.reset();
    }
}

void SceneRuntime::DestroyNow(SceneObject& aObject) {
    std::vector<SceneObject*> subtree;
    CollectSubtree(aObject, subtree);
    std::vector<Ref<SceneObject>> refs(subtree.begin(), subtree.end());
    std::vector<Ref<SceneComponent>> components;
    for (SceneObject* object : subtree) {
        // The whole subtree is marked before the first callback, so that Refresh and
        // EnabledChanged no longer switch any of these components on.
        object->_destroyPending = true;
        for (const auto& component : object->_components)
            components.emplace_back(component.get());
    }
    // 1. Everything switches off (and its routines end), 2. then every woken component hears
    // that it is destroyed, 3. then the objects go.
    for (const Ref<SceneComponent>& ref : components) {
        if (SceneComponent* component = ref.Get()) {
            component->_destroyPending = true;
            if (component->_switchedOn)
                SwitchOff(*component);
            Routines::StopAll(*component);
        }
    }
    // Cleared between the two passes: OnSwitchOff still sees the objects active in the hierarchy,
    // OnDestroyed sees them inactive, and a component added from OnDestroyed is not woken.
    for (const Ref<SceneObject>& ref : refs) {
        if (SceneObject* object = ref.Get())
            object->_activeInHierarchy = false;
    }
    for (const Ref<SceneComponent>& ref : components) {
        SceneComponent* component = ref.Get();
        if (component != nullptr && component->_awake && !component->_destroyedCalled) {
            component->_destroyedCalled = true;
            component->OnDestroyed();
        }
    }
    // The first handle is aObject. If a callback has already deleted it, the reference dangles and
    // must not be touched from here on.
    if (refs.front().IsNone())
        return;
    std::vector<std::unique_ptr<SceneObject>>* list = nullptr;
    if (aObject._parent != nullptr) {
        list = &aObject._parent->_children;
    } else if (aObject._scene != nullptr) {
        list = &aObject._scene->_roots;
    }
    if (list == nullptr)
        return;
    const auto it = std::find_if(list->begin(), list->end(), [&](const auto& o) { return o.get() == &aObject; });
    if (it != list->end()) {
        std::unique_ptr<SceneObject> owned = std::move(*it);
        list->erase(it);
        // Deletes the object, whose destructor takes its children and components along.
        owned.reset();
    }
}

void SceneRuntime::ProcessDestroys() {
    for (int round = 0; round < kDestroyRounds; ++round) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        // The small margin lets an entry through whose due time differs from the current time only
        // by rounding.
        const double now = Time::SinceStart() + 1e-9;
        for (PendingDestroy& entry : _destroyQueue)
            (entry.dueTime <= now ? due : later).push_back(std::move(entry));
        // The queue is replaced before any callback runs. A Destroy without delay made from
        // OnDestroyed lands in the new queue and is taken in the next round; after the last round
        // it waits for the next frame's end.
        _destroyQueue = std::move(later);
        if (due.empty())
            return;
        for (const PendingDestroy& entry : due) {
            Object* target = entry.target.Get();
            if (target == nullptr)
                continue;
            if (auto* object = dynamic_cast<SceneObject*>(target)) {
                DestroyNow(*object);
            } else if (auto* component = dynamic_cast<SceneComponent*>(target)) {
                DestroyNow(*component);
            }
        }
    }
}

// Destroy calls made while scenes are unloaded or activated come too late for this ProcessDestroys
// and are handled at the next frame's end.
void SceneRuntime::RunEndOfFrame() {
    ProcessDestroys();
    ProcessOperations();
}

Scene& SceneRuntime::CreateScene(std::string aName, std::string aPath) {
    _scenes.push_back(std::make_unique<Scene>(std::move(aName), std::move(aPath)));
    Scene& scene = *_scenes.back();
    // A new scene has no objects to wake, so it goes live without passing through Activate.
    scene._live = true;
    if (_active == nullptr)
        _active = &scene;
    return scene;
}

// Finds a replacement only when asked: the first live scene in list order, or else a new one,
// which CreateScene makes the active scene because _active is null.
Scene& SceneRuntime::ActiveScene() {
    if (_active == nullptr) {
        for (const auto& scene : _scenes) {
            if (scene->_live) {
                _active = scene.get();
                return *_active;
            }
        }
        return CreateScene("Untitled", "");
    }
    return *_active;
}

// The first match in list order wins, so of two scenes with the same name Unload takes the one
// that was added earlier.
Scene* SceneRuntime::FindScene(std::string_view aName) const {
    for (const auto& scene : _scenes) {
        if (scene->_name == aName || (!scene->_path.empty() && scene->_path == aName))
            return scene.get();
    }
    return nullptr;
}

std::vector<Scene*> SceneRuntime::Scenes() const {
    std::vector<Scene*> scenes;
    for (const auto& scene : _scenes)
        scenes.push_back(scene.get());
    return scenes;
}

// Only queues the request. The operation is shared with the caller, who may watch it or let it go;
// ProcessOperations advances it at the frame's end.
std::shared_ptr<SceneOperation> SceneRuntime::Load(const std::string& aName) {
    auto operation = std::make_shared<SceneOperation>();
    operation->_sceneName = aName;
    _operations.push_back(operation);
    return operation;
}

std::shared_ptr<SceneOperation> SceneRuntime::Unload(const std::string& aName) {
    auto operation = std::make_shared<SceneOperation>();
    operation->_sceneName = aName;
    operation->_unload = true;
    _operations.push_back(operation);
    return operation;
}

void SceneRuntime::Activate(Scene& aScene) {
    // Has to be set before the loop, because Refresh reads it to decide whether a root is active.
    aScene._live = true;
    std::vector<Ref<SceneObject>> roots;
    for (const auto& root : aScene._roots)
        roots.emplace_back(root.get());
    for (const Ref<SceneObject>& ref : roots) {
        if (SceneObject* root = ref.Get())
            Refresh(*root);
    }
}

// The scene stays in _scenes while its objects are destroyed, so callbacks can still reach it; it
// is deleted when `owned` goes out of scope. An active scene leaves _active null until ActiveScene
// picks another.
void SceneRuntime::UnloadNow(Scene& aScene) {
    std::vector<Ref<SceneObject>> roots;
    for (const auto& root : aScene._roots)
        roots.emplace_back(root.get());
    for (const Ref<SceneObject>& ref : roots) {
        if (SceneObject* root = ref.Get())
            DestroyNow(*root);
    }
    const auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == &aScene; });
    if (it == _scenes.end())
        return;
    std::unique_ptr<Scene> owned = std::move(*it);
    _scenes.erase(it);
    if (_active == owned.get())
        _active = nullptr;
}

namespace {
void Complete(SceneOperation& aOperation, SceneOperation::CompletedHandler& aHandler) {
    if (!aHandler)
        return;
    // Moved out and explicitly emptied before the call, since a move need not leave the source
    // empty; a handler set from within the call is thus not overwritten.
    SceneOperation::CompletedHandler handler = std::move(aHandler);
    aHandler = nullptr;
    handler(aOperation);
}
} // namespace

void SceneRuntime::ProcessOperations() {
    // Every operation ends alike, loaded, unloaded or failed: done, at full progress, its handler run once.
    auto finish = [](SceneOperation& aOperation) {
        aOperation._progress = 1.0f;
        aOperation._done = true;
        aOperation._stage = SceneOperation::Stage::Done;
        Complete(aOperation, aOperation._completed);
    };
    // A copy, because handlers may call Load or Unload and grow _operations; such new requests
    // wait for the next frame's end. The shared pointers also keep each operation alive during its
    // turn.
    const std::vector<std::shared_ptr<SceneOperation>> operations = _operations;
    for (const std::shared_ptr<SceneOperation>& operation : operations) {
        SceneOperation& op = *operation;
        if (op._done)
            continue;
        if (op._unload) {
            if (Scene* scene = FindScene(op._sceneName)) {
                UnloadNow(*scene);
            } else {
                LogSink::Write(LogSeverity::Warning, "[SceneManager] Scene `" + op._sceneName + "` is not loaded; nothing to unload");
                op._failed = true;
            }
            finish(op);
            continue;
        }
        // A load takes at least two frame ends: the first builds the scene and holds it at
        // progress 0.9, a later one activates it. While _allowActivation is false it stays held
        // and is looked at again at each frame's end.
        if (op._stage == SceneOperation::Stage::Requested) {
            std::unique_ptr<Scene> built = builder ? builder(op._sceneName) : nullptr;
            if (!built) {
                if (!builder)
                    LogSink::Write(LogSeverity::Warning, "[SceneManager] No scene source is installed; `" + op._sceneName + "` not loaded");
                op._failed = true;
                finish(op);
                continue;
            }
            // Keeps the built objects asleep until Activate sets the flag.
            built->_live = false;
            op._built = std::move(built);
            op._progress = 0.9f;
            op._stage = SceneOperation::Stage::Held; // activation at the earliest at the next frame's end
            continue;
        }
        if (op._stage == SceneOperation::Stage::Held && op._allowActivation) {
            // Listed before activation, so that FindScene already finds the scene from OnWake. The
            // handler runs after Activate and meets objects that have woken.
            _scenes.push_back(std::move(op._built));
            Scene& scene = *_scenes.back();
            op._scene = &scene;
            Activate(scene);
            finish(op);
        }
    }
    _operations.erase(std::remove_if(_operations.begin(), _operations.end(), [](const auto& o) { return o->_done; }), _operations.end());
}

void SceneRuntime::Reset() {
    // Pending operations are dropped without running their handlers. Scenes then go latest first,
    // and the loop ends because UnloadNow removes each one from _scenes.
    _operations.clear();
    _destroyQueue.clear();
    while (!_scenes.empty())
        UnloadNow(*_scenes.back());
    _active = nullptr;
    _startQueue.clear();
    _registered.clear();
    Routines::Reset();
}

} // namespace Platform
