#pragma once
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/KelEvent.h"
#include "platform/core/Ref.h"

namespace Vexmire {

/// Subscriptions to events of scene components, removed together: each remembers its source by a
/// handle, so a source destroyed meanwhile is skipped.
class HandlerSet {
public:
    HandlerSet() = default;
    HandlerSet(const HandlerSet&) = delete;
    HandlerSet& operator=(const HandlerSet&) = delete;
    ~HandlerSet() { RemoveAll(); }

    /// Adds aHandler to aSource's event; nothing when aSource is none.
    template <class T, class... TArgs>
    void Add(T* aSource, Kelmont::KelEvent<TArgs...> T::*aEvent, std::type_identity_t<std::function<void(TArgs...)>> aHandler) {
        if (aSource == nullptr)
            return;
        const auto id = (aSource->*aEvent).Add(std::move(aHandler));
        Platform::Ref<T> source(aSource);
        _removers.emplace_back([source, aEvent, id] {
            if (T* alive = source.Get())
                (alive->*aEvent).Remove(id);
        });
    }
    void RemoveAll() {
        for (auto& remove : _removers)
            remove();
        _removers.clear();
    }
    [[nodiscard]] size_t Count() const { return _removers.size(); }

private:
    std::vector<std::function<void()>> _removers;
};

} // namespace Vexmire
