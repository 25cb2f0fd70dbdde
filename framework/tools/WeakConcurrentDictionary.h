#pragma once
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Kelmont::Tools {

/// Helpers on weak references.
struct WeakReferenceExtensions {
    /// The value while it lives, else aDefault.
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> GetTarget(const std::weak_ptr<T>& aReference, std::shared_ptr<T> aDefault = nullptr) {
        std::shared_ptr<T> target = aReference.lock();
        return target != nullptr ? target : std::move(aDefault);
    }
    template <class T>
    [[nodiscard]] static bool IsAlive(const std::weak_ptr<T>& aReference) {
        return !aReference.expired();
    }
};

/// Why an operation of `WeakConcurrentDictionary` failed.
enum class DictionaryError { None, KeyExists, NotSupported, ArrayTooSmall };

/// The outcome of an operation that can fail; nothing is thrown.
struct DictionaryResult {
    DictionaryError error = DictionaryError::None;
    std::string message;

    [[nodiscard]] bool Ok() const { return error == DictionaryError::None; }
    explicit operator bool() const { return Ok(); }
};

/// A dictionary for several threads whose values are held weakly: an entry does not keep its
/// value alive, an entry whose value has gone reads as absent and stays (in `Count` and `Keys`)
/// until a purge or a removal. Each single operation is atomic under the dictionary's lock;
/// `Purge`, `Values`, `CopyTo` and enumeration work on a copy taken under it, so entries that
/// other threads add or remove meanwhile may or may not be seen, and an entry may die between
/// two operations.
template <class TKey, class TValue, class THash = std::hash<TKey>, class TEqual = std::equal_to<TKey>>
class WeakConcurrentDictionary {
public:
    using Value = std::shared_ptr<TValue>;
    using Pair = std::pair<TKey, Value>;

    /// The live pairs, taken lazily from a copy of the entries: an entry that dies before it is
    /// reached is skipped.
    class Enumeration {
    public:
        class Iterator {
        public:
            using value_type = Pair;
            using difference_type = std::ptrdiff_t;

            Iterator() = default;
            Iterator(const std::vector<std::pair<TKey, std::weak_ptr<TValue>>>* aEntries, size_t aAt) : _entries(aEntries), _at(aAt) {
                Settle();
            }
            const Pair& operator*() const { return _current; }
            const Pair* operator->() const { return &_current; }
            Iterator& operator++() {
                ++_at;
                Settle();
                return *this;
            }
            bool operator==(const Iterator& aOther) const { return _at == aOther._at; }

        private:
            void Settle() {
                _current = {};
                while (_entries != nullptr && _at < _entries->size()) {
                    if (Value value = (*_entries)[_at].second.lock()) {
                        _current = Pair((*_entries)[_at].first, std::move(value));
                        return;
                    }
                    ++_at;
                }
            }

            const std::vector<std::pair<TKey, std::weak_ptr<TValue>>>* _entries = nullptr;
            size_t _at = 0;
            Pair _current;
        };

        explicit Enumeration(std::vector<std::pair<TKey, std::weak_ptr<TValue>>> aEntries) : _entries(std::move(aEntries)) {}
        [[nodiscard]] Iterator begin() const { return Iterator(&_entries, 0); }
        [[nodiscard]] Iterator end() const { return Iterator(&_entries, _entries.size()); }

    private:
        std::vector<std::pair<TKey, std::weak_ptr<TValue>>> _entries;
    };

    /// The live value of aKey; none when the key is missing or its value has gone.
    [[nodiscard]] Value operator[](const TKey& aKey) const {
        const std::shared_lock lock(_mutex);
        const auto found = _internalDictionary.find(aKey);
        return found != _internalDictionary.end() ? found->second.lock() : nullptr;
    }
    /// The indexer's set: stores aValue under aKey, replacing any entry, live or dead.
    void Set(const TKey& aKey, const Value& aValue) {
        const std::unique_lock lock(_mutex);
        _internalDictionary.insert_or_assign(aKey, std::weak_ptr<TValue>(aValue));
    }
    /// Every key, dead entries included.
    [[nodiscard]] std::vector<TKey> Keys() const {
        const std::shared_lock lock(_mutex);
        std::vector<TKey> keys;
        keys.reserve(_internalDictionary.size());
        for (const auto& entry : _internalDictionary)
            keys.push_back(entry.first);
        return keys;
    }
    /// The live values at the moment of the call.
    [[nodiscard]] std::vector<Value> Values() const {
        std::vector<Value> values;
        for (const auto& [key, reference] : Snapshot()) {
            if (Value value = reference.lock())
                values.push_back(std::move(value));
        }
        return values;
    }
    [[nodiscard]] bool ContainsKey(const TKey& aKey) const { return (*this)[aKey] != nullptr; }
    /// Purges, then adds aKey; fails with "Key already existing" while aKey has a live entry.
    [[nodiscard]] DictionaryResult Add(const TKey& aKey, const Value& aValue) {
        Purge();
        const std::unique_lock lock(_mutex);
        if (!_internalDictionary.try_emplace(aKey, std::weak_ptr<TValue>(aValue)).second)
            return {DictionaryError::KeyExists, "Key already existing"};
        return {};
    }
    /// Removes aKey's entry, live or dead; whether there was one.
    bool Remove(const TKey& aKey) {
        const std::unique_lock lock(_mutex);
        return _internalDictionary.erase(aKey) > 0;
    }
    [[nodiscard]] bool TryGetValue(const TKey& aKey, Value& aValue) const {
        aValue = (*this)[aKey];
        return aValue != nullptr;
    }
    /// Entries, dead ones included.
    [[nodiscard]] size_t Count() const {
        const std::shared_lock lock(_mutex);
        return _internalDictionary.size();
    }
    [[nodiscard]] bool IsReadOnly() const { return false; }
    [[nodiscard]] DictionaryResult Add(const Pair& aPair) {
        (void)aPair;
        return {DictionaryError::NotSupported, "Adding a key-value pair is not supported"};
    }
    void Clear() {
        const std::unique_lock lock(_mutex);
        _internalDictionary.clear();
    }
    /// aPair's key is present and holds the very object of aPair's value (a dead entry matches
    /// only an absent value).
    [[nodiscard]] bool Contains(const Pair& aPair) const {
        const std::shared_lock lock(_mutex);
        const auto found = _internalDictionary.find(aPair.first);
        return found != _internalDictionary.end() && found->second.lock() == aPair.second;
    }
    /// Purges, then copies the live pairs into aArray from aIndex on; fails, copying nothing,
    /// when they do not fit.
    [[nodiscard]] DictionaryResult CopyTo(std::vector<Pair>& aArray, size_t aIndex) {
        Purge();
        std::vector<Pair> pairs;
        for (const Pair& pair : Enumeration(Snapshot()))
            pairs.push_back(pair);
        if (aIndex > aArray.size() || aArray.size() - aIndex < pairs.size())
            return {DictionaryError::ArrayTooSmall, "The array is too small for the pairs"};
        std::copy(pairs.begin(), pairs.end(), aArray.begin() + static_cast<std::ptrdiff_t>(aIndex));
        return {};
    }
    [[nodiscard]] DictionaryResult Remove(const Pair& aPair) {
        (void)aPair;
        return {DictionaryError::NotSupported, "Removing a key-value pair is not supported"};
    }
    /// Purges, then walks the live pairs.
    [[nodiscard]] Enumeration GetEnumerator() {
        Purge();
        return Enumeration(Snapshot());
    }
    /// Removes every entry whose value has gone.
    void Purge() {
        for (const auto& [key, reference] : Snapshot()) {
            if (reference.expired()) {
                const std::unique_lock lock(_mutex);
                // Only if the entry is still the dead one: another thread may have set the key anew.
                const auto found = _internalDictionary.find(key);
                if (found != _internalDictionary.end() && found->second.expired())
                    _internalDictionary.erase(found);
            }
        }
    }

private:
    [[nodiscard]] std::vector<std::pair<TKey, std::weak_ptr<TValue>>> Snapshot() const {
        const std::shared_lock lock(_mutex);
        return {_internalDictionary.begin(), _internalDictionary.end()};
    }

    mutable std::shared_mutex _mutex;
    std::unordered_map<TKey, std::weak_ptr<TValue>, THash, TEqual> _internalDictionary;
};

} // namespace Kelmont::Tools
