#pragma once
#include "platform/input/InputDataStore.h"

namespace Platform {

class PrefsStore;

/// Keeps the player's bindings in a preferences store, as strings under their keys; Flush saves
/// the store's file. Without a store given it uses the application's (Prefs), looked up on every
/// call so a store reopened elsewhere is followed; a given store is not owned and must outlive this.
class PrefsInputDataStore : public IInputDataStore {
public:
    explicit PrefsInputDataStore(PrefsStore* aStore = nullptr) : _store(aStore) {}
    [[nodiscard]] std::optional<std::string> Load(const std::string& aKey) override;
    void Save(const std::string& aKey, const std::string& aValue) override;
    void Remove(const std::string& aKey) override;
    void Flush() override;

private:
    [[nodiscard]] PrefsStore& Store() const;

    PrefsStore* _store;
};

} // namespace Platform
