#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace Platform {

/// The subscribers of one event, called in the order they were added. A handler may add or remove
/// handlers while it runs: the call walks the list as it was when Raise began.
template <typename... TArgs>
class HandlerList {
public:
    using Handler = std::function<void(TArgs...)>;

    /// Returns an id for Remove.
    int Add(Handler aHandler) {
        _handlers.emplace_back(++_lastId, std::move(aHandler));
        return _lastId;
    }
    void Remove(int aId) {
        std::erase_if(_handlers, [aId](const auto& aEntry) { return aEntry.first == aId; });
    }
    void Clear() { _handlers.clear(); }
    [[nodiscard]] int Count() const { return static_cast<int>(_handlers.size()); }

    void Raise(TArgs... aArgs) const {
        const auto handlers = _handlers;
        for (const auto& [id, handler] : handlers) {
            handler(aArgs...);
        }
    }

private:
    std::vector<std::pair<int, Handler>> _handlers;
    int _lastId = 0;
};

} // namespace Platform
