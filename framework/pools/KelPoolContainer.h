#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/pools/KelPoolPreset.h"
#include "framework/pools/KelPoolable.h"
#include "platform/core/Ref.h"
#include "platform/scene/SceneObject.h"

namespace Kelmont {

/// The pool of one template: a last-in first-out stack of inactive copies that may grow on
/// demand up to a cap. Taking and returning are O(1); the stack storage never shrinks.
/// Made through `Create` (copies point back to it through a weak handle). Main thread only.
class KelPoolContainer : public std::enable_shared_from_this<KelPoolContainer> {
public:
    std::string name; // the template's name
    int32_t hash = 0; // KelHash::Get(name)

    /// Builds the pool of aSource and makes its initial copies, placed under aParent (none: roots).
    [[nodiscard]] static std::shared_ptr<KelPoolContainer> Create(const KelPoolPreset::Item& aSource, Platform::SceneObject* aParent);

    KelPoolContainer(const KelPoolContainer&) = delete; // its copies point back to it
    KelPoolContainer& operator=(const KelPoolContainer&) = delete;

    /// Makes one new copy (counted in GrowCount even when it fails); its KelPoolable, or nullptr
    /// with a warning when the template has none.
    KelPoolable* Populate();
    /// Pushes an object back (it goes inactive). Null, or an object already on the stack, is
    /// refused with a warning: two takers must never share one object.
    void Add(KelPoolable* aPoolable);
    /// Takes the top object (it becomes active after its callbacks), growing when allowed;
    /// nullptr when the pool is exhausted.
    KelPoolable* Get();
    template <class T>
    T* Get() {
        KelPoolable* taken = Get();
        return taken != nullptr ? taken->GetSceneObject().GetComponent<T>() : nullptr;
    }
    /// Whether the top object has a T; an empty stack first gets one new copy, whatever the growth
    /// rule says.
    template <class T>
    [[nodiscard]] bool Has() {
        KelPoolable* top = Top();
        return top != nullptr && top->GetSceneObject().GetComponent<T>() != nullptr;
    }

    /// Copies this pool has made: the initial fill and later growth.
    [[nodiscard]] int32_t GrowCount() const { return _growCount; }
    void SetGrowCount(int32_t aCount) { _growCount = aCount; }
    /// Objects on the stack now.
    [[nodiscard]] int32_t Count() const { return _currentIndex + 1; }

    struct Token {}; // keeps construction to Create
    KelPoolContainer(Token, const KelPoolPreset::Item& aSource, Platform::SceneObject* aParent);

private:
    KelPoolable* Top();
    void DropDestroyedTop();

    std::vector<Platform::Ref<KelPoolable>> _objects; // slots 0.._currentIndex hold the stack; above it none
    std::shared_ptr<Platform::Template> _samplePrefab;
    Platform::Ref<Platform::SceneObject> _parent;
    int32_t _currentIndex = -1;
    bool _isGrow = false;
    bool _isLimitCapactiy = false;
    int32_t _maxCapacity = 0;
    int32_t _growCount = 0;
};

} // namespace Kelmont
