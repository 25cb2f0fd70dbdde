/*
 * Runs one pool as a stack held in a vector, where `_currentIndex` marks the top and -1 means
 * empty. Populate makes and links a copy, Add pushes it, and Get pops one or makes another when
 * the growth rule allows. Slots above the top are kept for reuse, so the vector's size says
 * nothing about how many objects are waiting.
 */
#include "framework/pools/KelPoolContainer.h"

#include "framework/log/K.h"
#include "framework/utils/KelHash.h"
#include "platform/scene/Transform.h"

namespace Kelmont {

namespace {
constexpr const char* kSender = "KelPoolContainer";
}

std::shared_ptr<KelPoolContainer> KelPoolContainer::Create(const KelPoolPreset::Item& aSource, Platform::SceneObject* aParent) {
    // The fill can't move into the constructor: `Populate` calls `shared_from_this`, which throws
    // until a shared pointer owns the container.
    auto pool = std::make_shared<KelPoolContainer>(Token{}, aSource, aParent);
    // The initial fill ignores the growth rule and the cap.
    for (int32_t i = 0; i < aSource.initialSize; ++i)
        pool->Add(pool->Populate());
    return pool;
}

KelPoolContainer::KelPoolContainer(Token, const KelPoolPreset::Item& aSource, Platform::SceneObject* aParent)
    : _samplePrefab(aSource.prefab), _parent(aParent), _isGrow(aSource.isGrow), _isLimitCapactiy(aSource.isLimitCapacity),
      _maxCapacity(aSource.maxCapacity) {
    name = _samplePrefab != nullptr ? _samplePrefab->Root().GetName() : std::string();
    hash = KelHash::Get(name);
}

KelPoolable* KelPoolContainer::Populate() {
    ++_growCount; // first, so a failed copy counts too
    if (_samplePrefab == nullptr) {
        K::Editor::Warning("The pool `" + name + "` has no template; no copy is made.", kSender);
        return nullptr;
    }
    Platform::SceneObject& copy = Platform::Instantiate(*_samplePrefab);
    auto* poolable = copy.GetComponent<KelPoolable>();
    if (poolable == nullptr) {
        K::Editor::Warning("Component `KelPoolable` not found for the prefab `" + copy.GetName() + "`.", kSender);
        return nullptr;
    }
    // Linked before the copy is handed on, since `ReturnToPool` finds its way back through this
    // handle.
    poolable->SetPool(shared_from_this());
    if (Platform::SceneObject* parent = _parent.Get())
        copy.GetTransform().SetParent(&parent->GetTransform(), true);
    return poolable;
}

void KelPoolContainer::Add(KelPoolable* aPoolable) {
    if (aPoolable == nullptr) {
        K::Editor::Warning("Can't add object into pool because it is null!", kSender);
        return;
    }
    if (aPoolable->IsInPool()) {
        K::Editor::Warning("Object `" + aPoolable->GetName() + "` is already in the pool `" + name + "`; the second return is ignored.",
                           kSender, aPoolable);
        return;
    }
    // The callbacks run before the push, so one that takes from this pool can't be given the
    // object now being returned.
    aPoolable->ReturnedToPool();
    ++_currentIndex;
    // Slots freed by earlier takes are used again first. After three pushes and two takes the
    // index is 0 with three slots, so the next return writes slot 1 and the vector does not grow.
    if (static_cast<size_t>(_currentIndex) < _objects.size()) {
        _objects[static_cast<size_t>(_currentIndex)] = aPoolable;
    } else {
        _objects.emplace_back(aPoolable);
    }
}

// Only the top is examined. A destroyed copy deeper in the stack still counts in `Count` until the
// entries above it are gone.
void KelPoolContainer::DropDestroyedTop() {
    // A copy destroyed while it waited on the stack is simply forgotten.
    while (_currentIndex >= 0 && _objects[static_cast<size_t>(_currentIndex)].IsNone()) {
        _objects[static_cast<size_t>(_currentIndex)] = nullptr;
        --_currentIndex;
    }
}

KelPoolable* KelPoolContainer::Get() {
    DropDestroyedTop();
    if (_currentIndex >= 0) {
        KelPoolable* taken = _objects[static_cast<size_t>(_currentIndex)].Get();
        // The stack is put in order before the callbacks run, so a callback may take from or
        // return to this same pool.
        _objects[static_cast<size_t>(_currentIndex)] = nullptr;
        --_currentIndex;
        taken->ExtractedFromPool();
        return taken;
    }
    // The cap is compared with copies made, not copies alive. With 3 initial copies and a cap of
    // 5, two more can be made; after that an empty stack gives nullptr, even if some copies were
    // destroyed. With 8 initial copies and a cap of 5, no growth happens at all.
    if (!_isGrow || (_isLimitCapactiy && _growCount >= _maxCapacity))
        return nullptr;
    KelPoolable* made = Populate();
    if (made == nullptr)
        return nullptr;
    made->ExtractedFromPool(); // a copy made on demand never enters the stack
    return made;
}

// Looks at the top without taking it. A copy made here goes through `Add`, so its return event
// fires and it is switched off. If no copy can be made, `Add` refuses the null, the index stays at
// -1 and the result is nullptr.
KelPoolable* KelPoolContainer::Top() {
    DropDestroyedTop();
    if (_currentIndex < 0)
        Add(Populate());
    if (_currentIndex < 0 || static_cast<size_t>(_currentIndex) >= _objects.size())
        return nullptr;
    return _objects[static_cast<size_t>(_currentIndex)].Get();
}

} // namespace Kelmont
