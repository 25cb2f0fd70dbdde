#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Kelmont {

/// A multicast event: handlers run in the order they were added, and a handler added twice runs
/// twice. `Add` returns the id that `Remove` takes. Raising is re-entrant: handlers added while
/// the event is being raised first run on the next raise, and a handler removed meanwhile does not
/// run any more.
template <class... TArgs>
class KelEvent {
public:
    using Handler = std::function<void(TArgs...)>;
    using HandlerId = std::uint64_t;

    KelEvent() = default;
    KelEvent(const KelEvent&) = delete; // handlers capture their owners; copies would outlive them
    KelEvent& operator=(const KelEvent&) = delete;

    HandlerId Add(Handler aHandler) {
        const HandlerId id = ++_lastId;
        _handlers.push_back(std::make_unique<Entry>(Entry{id, std::move(aHandler), true}));
        return id;
    }

    /// Removes the handler with that id; an unknown id does nothing.
    void Remove(HandlerId aId) {
        for (size_t i = 0; i < _handlers.size(); ++i) {
            if (_handlers[i]->id == aId && _handlers[i]->alive) {
                if (_raising > 0) {
                    _handlers[i]->alive = false;
                    _hasDead = true;
                } else {
                    _handlers.erase(_handlers.begin() + static_cast<std::ptrdiff_t>(i));
                }
                return;
            }
        }
    }

    void Clear() {
        if (_raising > 0) {
            for (auto& handler : _handlers) {
                handler->alive = false;
            }
            _hasDead = !_handlers.empty();
        } else {
            _handlers.clear();
        }
    }

    [[nodiscard]] bool Empty() const {
        for (const auto& handler : _handlers) {
            if (handler->alive) {
                return false;
            }
        }
        return true;
    }

    void Invoke(TArgs... aArgs) {
        if (_handlers.empty()) {
            return;
        }
        ++_raising;
        const size_t count = _handlers.size();
        for (size_t i = 0; i < count; ++i) {
            // Entries live on the heap: a handler that adds handlers may move the vector, not them.
            Entry* entry = _handlers[i].get();
            if (entry->alive) {
                entry->fn(aArgs...);
            }
        }
        if (--_raising == 0 && _hasDead) {
            std::erase_if(_handlers, [](const std::unique_ptr<Entry>& aEntry) { return !aEntry->alive; });
            _hasDead = false;
        }
    }

    void operator()(TArgs... aArgs) { Invoke(aArgs...); }

private:
    struct Entry {
        HandlerId id;
        Handler fn;
        bool alive;
    };
    std::vector<std::unique_ptr<Entry>> _handlers;
    HandlerId _lastId = 0;
    int _raising = 0;
    bool _hasDead = false;
};

} // namespace Kelmont
