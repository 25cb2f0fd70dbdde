/*
 * Checks a keyed container that refers to its values weakly, so a value lives only as long as some
 * owner outside the container holds it. When the last owner goes, the entry stays behind as a dead
 * one: lookups treat it as absent, while the count and the key list include it until a purge, a
 * removal or a clear takes it out. The tests therefore control lifetimes closely, since a
 * forgotten strong copy would keep an entry alive. The last test runs the same operations from
 * eight threads and compares the result with the owners that were kept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/tools/WeakConcurrentDictionary.h"

using Kelmont::Tools::DictionaryError;
using Kelmont::Tools::WeakConcurrentDictionary;
using Kelmont::Tools::WeakReferenceExtensions;

namespace {

// There is no equality operator here: the tests compare shared pointers, so two objects with the
// same value still count as different.
struct Thing {
    int value = 0;
};
using Dictionary = WeakConcurrentDictionary<std::string, Thing>;

TEST(WeakConcurrentDictionary, ADeadEntryReadsAbsentButCountsUntilAPurge) {
    Dictionary dictionary;
    auto owner = std::make_shared<Thing>(Thing{7});
    ASSERT_TRUE(dictionary.Add("a", owner));
    EXPECT_EQ(dictionary["a"], owner);
    EXPECT_TRUE(dictionary.ContainsKey("a"));
    // The pointer returned by the lookup above was a temporary and is already gone, so this drops
    // the last owner and the entry dies.
    owner.reset();
    EXPECT_EQ(dictionary["a"], nullptr);
    EXPECT_FALSE(dictionary.ContainsKey("a"));
    // The output starts out non-null to prove that a failed TryGetValue clears it and does not
    // leave the old pointer in place.
    std::shared_ptr<Thing> found = std::make_shared<Thing>();
    EXPECT_FALSE(dictionary.TryGetValue("a", found));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(dictionary.Count(), 1u);
    EXPECT_EQ(dictionary.Keys(), (std::vector<std::string>{"a"}));
    dictionary.Purge();
    EXPECT_EQ(dictionary.Count(), 0u);
    EXPECT_TRUE(dictionary.Keys().empty());
    EXPECT_EQ(dictionary["missing"], nullptr);
}

TEST(WeakConcurrentDictionary, AddFailsOnALiveKeyAndSucceedsOnADeadOne) {
    Dictionary dictionary;
    auto first = std::make_shared<Thing>(Thing{1});
    auto second = std::make_shared<Thing>(Thing{2});
    ASSERT_TRUE(dictionary.Add("k", first));
    // The result converts to false and also carries an error code and a message, and the refused
    // call leaves the first value in place.
    const auto refused = dictionary.Add("k", second);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.error, DictionaryError::KeyExists);
    EXPECT_EQ(refused.message, "Key already existing");
    EXPECT_EQ(dictionary["k"], first);
    // With its value dead, the key can be added again at once, with no purge in between.
    first.reset();
    EXPECT_TRUE(dictionary.Add("k", second));
    EXPECT_EQ(dictionary["k"], second);
}

TEST(WeakConcurrentDictionary, TheIndexerSetReplacesAPresentEntry) {
    Dictionary dictionary;
    auto first = std::make_shared<Thing>(Thing{1});
    auto second = std::make_shared<Thing>(Thing{2});
    dictionary.Set("k", first);
    dictionary.Set("k", second); // a set never drops its value
    EXPECT_EQ(dictionary["k"], second);
    second.reset();
    auto third = std::make_shared<Thing>(Thing{3});
    dictionary.Set("k", third); // over a dead entry too
    EXPECT_EQ(dictionary["k"], third);
    // Three sets on one key, one of them over a dead entry, still make a single entry.
    EXPECT_EQ(dictionary.Count(), 1u);
}

TEST(WeakConcurrentDictionary, ValuesCopiesAndEnumerationYieldOnlyLiveValues) {
    Dictionary dictionary;
    auto a = std::make_shared<Thing>(Thing{1});
    auto b = std::make_shared<Thing>(Thing{2});
    auto c = std::make_shared<Thing>(Thing{3});
    ASSERT_TRUE(dictionary.Add("a", a));
    ASSERT_TRUE(dictionary.Add("b", b));
    ASSERT_TRUE(dictionary.Add("c", c));
    b.reset();
    {
        // The copies in this list are strong references. The inner block releases them, otherwise
        // c could not die further down.
        const auto values = dictionary.Values();
        EXPECT_EQ(values.size(), 2u);
        for (const auto& value : values)
            EXPECT_NE(value, nullptr);
    }
    std::vector<Dictionary::Pair> copied(4);
    // Two live values copied from index 1 fill slots 1 and 2, so slots 0 and 3 keep their empty
    // pairs.
    ASSERT_TRUE(dictionary.CopyTo(copied, 1));
    EXPECT_EQ(copied[0].second, nullptr);
    EXPECT_NE(copied[1].second, nullptr);
    EXPECT_NE(copied[2].second, nullptr);
    EXPECT_EQ(copied[3].second, nullptr);
    EXPECT_EQ(dictionary.Count(), 2u) << "CopyTo purges first";
    std::vector<Dictionary::Pair> small(1);
    // Two live entries do not fit into one slot, and this is reported as an error value.
    EXPECT_EQ(dictionary.CopyTo(small, 0).error, DictionaryError::ArrayTooSmall);
    // An entry that dies during the walk is skipped (the copies above held it too).
    auto enumeration = dictionary.GetEnumerator();
    copied.clear();
    small.clear();
    // The enumeration was created while c was alive, yet c can still die here, so creating it
    // takes no lasting strong reference. Of the two entries only "a" is left to visit.
    c.reset();
    int seen = 0;
    for (const Dictionary::Pair& pair : enumeration) {
        EXPECT_NE(pair.second, nullptr);
        EXPECT_EQ(pair.first, "a");
        ++seen;
    }
    EXPECT_EQ(seen, 1);
}

TEST(WeakConcurrentDictionary, ContainsIsByIdentityAndThePairOperationsAreNotSupported) {
    Dictionary dictionary;
    auto a = std::make_shared<Thing>(Thing{1});
    ASSERT_TRUE(dictionary.Add("a", a));
    EXPECT_TRUE(dictionary.Contains({"a", a}));
    EXPECT_FALSE(dictionary.Contains({"a", std::make_shared<Thing>(Thing{1})})) << "equal but another object";
    EXPECT_FALSE(dictionary.Contains({"b", a}));
    a.reset();
    EXPECT_TRUE(dictionary.Contains({"a", nullptr})) << "a dead entry matches an absent value";
    EXPECT_EQ(dictionary.Add(Dictionary::Pair{"x", nullptr}).error, DictionaryError::NotSupported);
    // The refused pair removal leaves the entry in place, which is why the removal by key below
    // still finds it.
    EXPECT_EQ(dictionary.Remove(Dictionary::Pair{"a", nullptr}).error, DictionaryError::NotSupported);
    EXPECT_FALSE(dictionary.IsReadOnly());
    // Removal by key reports whether an entry was there, dead or alive: the first call takes out
    // the dead "a", the second finds nothing.
    EXPECT_TRUE(dictionary.Remove("a"));
    EXPECT_FALSE(dictionary.Remove("a"));
    // The only owner is a temporary that ends with this statement, so Clear has a dead entry to
    // drop.
    ASSERT_TRUE(dictionary.Add("z", std::make_shared<Thing>()));
    dictionary.Clear();
    EXPECT_EQ(dictionary.Count(), 0u);
}

TEST(WeakConcurrentDictionary, WeakReferenceHelpers) {
    auto owner = std::make_shared<Thing>(Thing{5});
    std::weak_ptr<Thing> reference = owner;
    auto fallback = std::make_shared<Thing>(Thing{9});
    EXPECT_TRUE(WeakReferenceExtensions::IsAlive(reference));
    EXPECT_EQ(WeakReferenceExtensions::GetTarget(reference, fallback), owner);
    owner.reset();
    EXPECT_FALSE(WeakReferenceExtensions::IsAlive(reference));
    EXPECT_EQ(WeakReferenceExtensions::GetTarget(reference, fallback), fallback);
    // With no fallback given, a dead reference yields null.
    EXPECT_EQ(WeakReferenceExtensions::GetTarget(reference), nullptr);
}

// Four writers add, set, remove and let values die while four readers look up, enumerate, copy
// and purge; at the end the dictionary holds exactly the keys whose owners are still alive.
TEST(WeakConcurrentDictionary, FourWritersAndFourReadersEndConsistent) {
    Dictionary dictionary;
    constexpr int kOperations = 100000;
    // The operations are split over eight threads, 100000 / 8 = 12500 each.
    constexpr int kPerThread = kOperations / 8;
    std::vector<std::vector<std::shared_ptr<Thing>>> owners(4);
    std::atomic<bool> sawAbsent{false};
    std::vector<std::thread> threads;
    for (int w = 0; w < 4; ++w) {
        // The index is captured by value because the loop changes it while the threads run. Each
        // writer appends only to its own inner vector, and the outer one is never resized, so the
        // owners need no lock.
        threads.emplace_back([&, w] {
            auto& kept = owners[static_cast<size_t>(w)];
            for (int i = 0; i < kPerThread; ++i) {
                // The writer's number prefixes the key, so two writers never touch the same one,
                // though the reader with that number does. As 64 is a multiple of 4, a key meets
                // the same case on each round: for writer 2, i = 65 gives "2:1", which is always
                // set.
                const std::string key = std::to_string(w) + ":" + std::to_string(i % 64);
                auto value = std::make_shared<Thing>(Thing{i});
                switch (i % 4) {
                case 0: (void)dictionary.Add(key, value); break;
                case 1: dictionary.Set(key, value); break;
                case 2: dictionary.Remove(key); break;
                default: break; // the value dies at once
                }
                // In the last 64 rounds, 12436 to 12499, this keeps the values of i = 12437, 12441
                // and so on up to 12497: 16 per writer, each under a different key. Other values
                // lose their owner when their round ends.
                if (i >= kPerThread - 64 && (i % 4 == 1))
                    kept.push_back(value); // the last sets of each key stay alive
            }
        });
    }
    for (int r = 0; r < 4; ++r) {
        threads.emplace_back([&, r] {
            for (int i = 0; i < kPerThread; ++i) {
                const std::string key = std::to_string(r) + ":" + std::to_string(i % 64);
                // 5 and 64 share no factor, so over the rounds each key meets each of the five
                // cases.
                switch (i % 5) {
                case 0: (void)dictionary[key]; break;
                case 1:
                    for (const auto& pair : dictionary.GetEnumerator())
                        sawAbsent = sawAbsent || pair.second == nullptr;
                    break;
                case 2:
                    for (const auto& value : dictionary.Values())
                        sawAbsent = sawAbsent || value == nullptr;
                    break;
                case 3: dictionary.Purge(); break;
                default: (void)dictionary.ContainsKey(key); break;
                }
            }
        });
    }
    // The joins must come before the checks: they make the owners and the final dictionary state
    // visible to this thread.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_FALSE(sawAbsent);
    dictionary.Purge();
    // Every remaining entry is live, and each is one the writers still hold.
    const auto keys = dictionary.Keys();
    // With the threads finished nothing can die between the two calls, so after the purge the live
    // values and the keys must match in number.
    EXPECT_EQ(dictionary.Values().size(), keys.size());
    for (const std::string& key : keys) {
        const auto value = dictionary[key];
        ASSERT_NE(value, nullptr) << key;
        // The first character names the writer, so "2:21" leads to owners[2]. This works only
        // while writer numbers have one digit.
        const auto& kept = owners[static_cast<size_t>(key[0] - '0')];
        EXPECT_NE(std::find(kept.begin(), kept.end(), value), kept.end()) << key;
    }
}

} // namespace
