/*
 * Checks MD5 digests against known texts, and how the log sink labels entries and chooses which
 * listeners hear them. The sink is static, so the log tests share a fixture that silences the
 * console beforehand and resets the sink afterwards. Listeners record into local variables, which
 * the tests compare after writing from the main thread and from a worker.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/core/LogSink.h"
#include "platform/core/Md5.h"

namespace {

TEST(Md5, GivesTheDigestsOfTheStandardTexts) {
    const struct {
        std::string text;
        std::string digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890", "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Platform::Md5::HashHex(c.text), c.digest) << c.text;
    // The optional flag changes the case of the hexadecimal digits, not the digest.
    EXPECT_EQ(Platform::Md5::HashHex("abc", true), "900150983CD24FB0D6963F7D28E17F72");
    // A UTF-8 text is hashed as its bytes.
    EXPECT_EQ(Platform::Md5::Hash("\u25BA").size(), 16u);
    EXPECT_NE(Platform::Md5::HashHex("\u25BA"), Platform::Md5::HashHex(""));
}

// Reset runs after each test of this fixture, so listeners or settings left by one test cannot
// affect the next one.
class LogSinkTypes : public ::testing::Test {
protected:
    void SetUp() override { Platform::LogSink::SetConsoleEnabled(false); }
    void TearDown() override { Platform::LogSink::Reset(); }
};

TEST_F(LogSinkTypes, EntriesCarryTheirTypeAndStackTraceAndTheSeverityFollowsTheType) {
    std::vector<Platform::LogEntry> seen;
    // The listener holds a reference to the local vector and must be removed before that vector
    // goes out of scope. Its id is the handle for doing so.
    const int id = Platform::LogSink::AddMainThreadListener([&](const Platform::LogEntry& aEntry) { seen.push_back(aEntry); });
    Platform::LogSink::Write(Platform::LogType::Assert, "broken", "a()\nb()");
    Platform::LogSink::Write(Platform::LogType::Exception, "thrown", "");
    Platform::LogSink::Write(Platform::LogSeverity::Warning, "careful");
    Platform::LogSink::Write(Platform::LogSeverity::Info, "plain");
    Platform::LogSink::RemoveListener(id);
    Platform::LogSink::Write(Platform::LogSeverity::Error, "unheard");
    // Five messages were written, but the last came after removal, so four are expected.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].type, Platform::LogType::Assert);
    // Assert and Exception have no severity of their own and both report Error. In the other
    // direction, writing by severity fills in the type: Warning gives Warning and Info gives Log.
    EXPECT_EQ(seen[0].severity, Platform::LogSeverity::Error);
    EXPECT_EQ(seen[0].stackTrace, "a()\nb()");
    EXPECT_EQ(seen[1].type, Platform::LogType::Exception);
    EXPECT_EQ(seen[1].severity, Platform::LogSeverity::Error);
    EXPECT_EQ(seen[2].type, Platform::LogType::Warning);
    EXPECT_EQ(seen[3].type, Platform::LogType::Log);
    EXPECT_TRUE(seen[3].stackTrace.empty());
}

TEST_F(LogSinkTypes, AMainThreadListenerNeverHearsAWorkerWhileAPlainListenerDoes) {
    int mainOnly = 0;
    int every = 0;
    const int a = Platform::LogSink::AddMainThreadListener([&](const Platform::LogEntry&) { ++mainOnly; });
    const int b = Platform::LogSink::AddListener([&](const Platform::LogEntry&) { ++every; });
    EXPECT_TRUE(Platform::LogSink::IsMainThread());
    // Starts as true so that the later check fails unless the worker really ran and stored false.
    bool workerIsMain = true;
    std::thread worker([&] {
        workerIsMain = Platform::LogSink::IsMainThread();
        Platform::LogSink::Write(Platform::LogSeverity::Error, "from a worker");
    });
    // Joining comes before the counters are read. They are plain ints changed from the worker
    // thread, and the join guarantees that its writes are finished and visible here.
    worker.join();
    EXPECT_FALSE(workerIsMain);
    // The worker's message reached the plain listener alone. The write from the main thread then
    // raises both counters.
    EXPECT_EQ(mainOnly, 0);
    EXPECT_EQ(every, 1);
    Platform::LogSink::Write(Platform::LogSeverity::Error, "from the main thread");
    EXPECT_EQ(mainOnly, 1);
    EXPECT_EQ(every, 2);
    Platform::LogSink::RemoveListener(a);
    Platform::LogSink::RemoveListener(b);
}

} // namespace
