/*
 * Tests saving secrets in the background: a save takes its state when it starts, and the text
 * reaches the preferences only when the main thread completes the task. As saves can finish out of
 * order, SaveSequence numbers them and lets an older one be recognised as stale. WaitAll is the
 * point after which the stored text may be checked.
 */
#include <gtest/gtest.h>

#include "framework/json/KelJSON.h"
#include "game/core/saves/SaveSequence.h"
#include "game/core/saves/SecretsBoxLoader.h"
#include "platform/core/Files.h"
#include "platform/core/Tasks.h"
#include "tests/game/core/saves/SavesFixture.h"

using namespace Vexmire;

namespace {

class SecretsAsyncSaveTest : public SavesFixture {
protected:
    void SetUp() override {
        SavesFixture::SetUp();
        _mode = Platform::Tasks::Mode();
    }
    void TearDown() override {
        // Pending saves are finished before the base class closes the store, or they could
        // complete into it afterwards. Only then is the task mode put back.
        Platform::Tasks::WaitAll();
        Platform::Tasks::SetMode(_mode);
        SavesFixture::TearDown();
    }
    Platform::TaskMode _mode = Platform::TaskMode::Deterministic;
};

// A record with a single secret found, so the serialized text shows which save won.
SecretsBox Box(int aFoundSecret) {
    SecretsBox box;
    box.SetSecret(aFoundSecret, 1);
    return box;
}

} // namespace

TEST_F(SecretsAsyncSaveTest, StoresOnTheMainThreadAndSavesTheStoreToDisk) {
    SecretsBox box = Box(3);
    const auto task = SecretsBoxLoader::SaveAsync("secrets_slot_0", box);
    EXPECT_FALSE(Platform::Prefs::HasKey("secrets_slot_0")); // nothing is stored before the main thread completes it
    Platform::Tasks::WaitAll();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(Stored("secrets_slot_0"), SecretsBoxLoader::Serialize(Box(3)));
    // Reads the file itself, because the preferences could answer from memory without anything
    // having reached the disk.
    const auto file = Platform::Files::ReadText(Platform::Prefs::FilePath());
    ASSERT_TRUE(file.has_value());
    EXPECT_NE(file->find("secrets_slot_0"), std::string::npos);
}

TEST_F(SecretsAsyncSaveTest, TheWorkerWritesTheStateTakenWhenTheSaveStarted) {
    SecretsBox box = Box(3);
    // If the save looked at the box only when the work ran, secret 7 would appear in the stored
    // text too.
    SecretsBoxLoader::SaveAsync("secrets_slot_0", box);
    box.SetSecret(7, 1); // the main thread goes on changing the record meanwhile
    Platform::Tasks::WaitAll();
    EXPECT_EQ(Stored("secrets_slot_0"), SecretsBoxLoader::Serialize(Box(3)));
}

TEST_F(SecretsAsyncSaveTest, AnOlderSaveCompletingLastDoesNotOverwriteANewerOne) {
    Platform::Tasks::SetMode(Platform::TaskMode::Free);
    // Many rounds so that, completing in the order their work finished, older saves do land last.
    for (int round = 0; round < 5; ++round) {
        for (int secret = 0; secret < 10; ++secret)
            SecretsBoxLoader::SaveAsync("secrets_slot_0", Box(secret));
        Platform::Tasks::WaitAll();
        // The last save started in a round holds secret 9, so any other text means an older save
        // landed on top of it.
        EXPECT_EQ(Stored("secrets_slot_0"), SecretsBoxLoader::Serialize(Box(9))) << round;
    }
}

TEST_F(SecretsAsyncSaveTest, AWriteAfterAPendingSaveWins) {
    SecretsBoxLoader::SaveAsync("secrets_slot_0", Box(1));
    auto newer = std::make_shared<SecretsBox>(Box(2));
    // The direct write counts as newer than the save already under way, which must then drop its
    // own result.
    SecretsBoxLoader::Write("secrets_slot_0", newer);
    Platform::Tasks::WaitAll();
    EXPECT_EQ(Stored("secrets_slot_0"), SecretsBoxLoader::Serialize(Box(2)));
    // A save started after the write stores as usual.
    SecretsBoxLoader::SaveAsync("secrets_slot_0", Box(5));
    Platform::Tasks::WaitAll();
    EXPECT_EQ(Stored("secrets_slot_0"), SecretsBoxLoader::Serialize(Box(5)));
}

TEST(SaveSequence, AWriteCompletingAfterANewerOneIsStale) {
    SaveSequence order;
    // Numbers come from one counter for all keys, while the mark of what was stored last is kept
    // for each key.
    const uint64_t older = order.Start();
    const uint64_t newer = order.Start();
    const uint64_t otherKey = order.Start();
    // Nothing has been stored under this key yet, so no write to it can be stale.
    EXPECT_FALSE(order.IsStale("secrets_slot_0", newer));
    order.Stored("secrets_slot_0", newer);
    EXPECT_TRUE(order.IsStale("secrets_slot_0", older));
    EXPECT_FALSE(order.IsStale("achievements_slot_0", older)); // keys are ordered apart
    order.Stored("achievements_slot_0", otherKey);
    order.Stored("secrets_slot_0", older); // recording an older write never moves the mark back
    EXPECT_TRUE(order.IsStale("secrets_slot_0", older));
    EXPECT_FALSE(order.IsStale("secrets_slot_0", newer));
}
