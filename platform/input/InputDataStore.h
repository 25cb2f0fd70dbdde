#pragma once
#include <map>
#include <optional>
#include <string>

namespace Platform {

/// Where the input mapping keeps the player's own bindings: text under a key. The game's
/// preferences store backs it in a run; tests may use MemoryInputDataStore.
class IInputDataStore {
public:
    virtual ~IInputDataStore() = default;
    [[nodiscard]] virtual std::optional<std::string> Load(const std::string& aKey) = 0;
    virtual void Save(const std::string& aKey, const std::string& aValue) = 0;
    virtual void Remove(const std::string& aKey) = 0;
    /// Makes the saved values durable (the preferences store writes its file).
    virtual void Flush() {}
};

/// Keeps the values in memory only.
class MemoryInputDataStore : public IInputDataStore {
public:
    [[nodiscard]] std::optional<std::string> Load(const std::string& aKey) override {
        const auto found = _values.find(aKey);
        return found == _values.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    void Save(const std::string& aKey, const std::string& aValue) override { _values[aKey] = aValue; }
    void Remove(const std::string& aKey) override { _values.erase(aKey); }
    [[nodiscard]] const std::map<std::string, std::string>& Values() const { return _values; }

private:
    std::map<std::string, std::string> _values;
};

} // namespace Platform
