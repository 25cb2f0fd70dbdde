/*
 * Checks that preferences survive the ways a process can end. Spawn forks a child that runs an
 * application or a bare store, WaitFor turns its end into one number, and the parent then opens
 * the same file with a fresh PrefsStore to see what reached the disk. Pipes tell the parent when
 * the child has got far enough to be stopped. One test pauses an application inside the test
 * process instead.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "platform/app/Application.h"
#include "platform/core/Files.h"
#include "platform/core/LogSink.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsStore.h"
#include "tests/support/TestSupport.h"

using namespace Platform;

namespace {

// Runs aBody in a child process and returns its pid; the child never returns into the test.
template <typename Body>
pid_t Spawn(Body aBody) {
    const pid_t pid = fork();
    if (pid == 0) {
        LogSink::SetConsoleEnabled(false);
        const int code = aBody();
        // Leaving through _exit skips destructors and exit handlers. Otherwise the child's copy of
        // the test's temporary directory object could clean up the directory the parent is about
        // to read.
        _exit(code);
    }
    return pid;
}

// Folds both kinds of ending into one number: an exit code stays as it is, death by a signal
// becomes its negative (SIGKILL gives -9), and anything else becomes -1000.
int WaitFor(pid_t aPid) {
    int status = 0;
    waitpid(aPid, &status, 0);
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? -WTERMSIG(status) : -1000;
}

Options HeadlessOptions(const std::string& aPrefsDirectory) {
    Options options;
    options.headless = true;
    options.prefsDirectory = aPrefsDirectory;
    return options;
}

} // namespace

TEST(PrefsProcess, ValuesSetWithoutSavingSurviveANormalQuit) {
    Testing::TempDir dir;
    const pid_t child = Spawn([&dir] {
        Options options = HeadlessOptions(dir.Path());
        // Three frames are numbered 0 to 2, so the last value set is 2. The handler never saves,
        // which leaves that to the shutdown.
        options.frames = 3;
        Application application(options);
        application.SetFrameHandler([](int64_t aFrame) {
            Prefs::SetInt("frame", static_cast<int>(aFrame));
            if (aFrame == 0)
                Prefs::SetString("levels_slot_0", "{\"unlocked\": [1, 1, 0]}");
        });
        return application.Run();
    });
    ASSERT_EQ(WaitFor(child), 0);
    PrefsStore restarted(Files::Join(dir.Path(), Prefs::FileName));
    EXPECT_EQ(restarted.GetInt("frame", -1), 2);
    EXPECT_EQ(restarted.GetString("levels_slot_0"), "{\"unlocked\": [1, 1, 0]}");
}

TEST(PrefsProcess, ValuesSurviveAQuitRequestedBySignalOrByTheGame) {
    for (const bool bySignal : {true, false}) {
        Testing::TempDir dir;
        // The pipe carries one byte once the first frame has set its value, so the signal cannot
        // arrive before there is something to save.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = Spawn([&dir, &ready, bySignal] {
            close(ready[0]);
            Application application(HeadlessOptions(dir.Path()));
            application.SetFrameHandler([&ready, bySignal](int64_t aFrame) {
                if (aFrame != 0)
                    return;
                Prefs::SetInt("first_launch", 1);
                if (!bySignal)
                    Device::Quit();
                const char byte = 1;
                (void)!write(ready[1], &byte, 1);
            });
            return application.Run();
        });
        // The parent must drop its copy of the write end. If the child dies early, the read below
        // then sees end of file and fails, where it would otherwise wait forever.
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        if (bySignal)
            kill(child, SIGTERM); // the frame loop takes it as a quit request
        ASSERT_EQ(WaitFor(child), 0) << (bySignal ? "signal" : "Device::Quit");
        EXPECT_EQ(PrefsStore(Files::Join(dir.Path(), Prefs::FileName)).GetInt("first_launch"), 1) << bySignal;
    }
}

TEST(PrefsProcess, GoingToTheBackgroundSavesTheStore) {
    Testing::TempDir dir;
    Application application(HeadlessOptions(dir.Path()));
    Prefs::SetInt("GDPR_Ads", 2);
    // Nothing is on disk before the pause, so the value read back afterwards can only have been
    // written by it.
    EXPECT_FALSE(Files::Exists(Prefs::FilePath()));
    Device::SetPaused(true);
    EXPECT_EQ(PrefsStore(Prefs::FilePath()).GetInt("GDPR_Ads"), 2);
    Device::SetPaused(false);
    // Prefs is reached through static calls, so it is closed by hand here and does not carry this
    // directory's store into later tests.
    Prefs::Close();
}

TEST(PrefsProcess, AKilledWriterLeavesTheOldOrTheNewStoreNeverATornOne) {
    Testing::TempDir dir;
    const std::string path = Files::Join(dir.Path(), Prefs::FileName);
    std::mt19937 random(12345);
    // Lies below the first counter, which is 0, so the first round passes the growth check too.
    int lastCounter = -1;
    for (int round = 0; round < 60; ++round) {
        int saved[2];
        ASSERT_EQ(pipe(saved), 0);
        fcntl(saved[1], F_SETFL, O_NONBLOCK); // a full pipe must not hold the writer between saves
        const pid_t child = Spawn([&path, &saved] {
            close(saved[0]);
            // A stream of saves, each a consistent generation: the payload is made from the counter.
            PrefsStore store(path);
            // Each writer continues from the counter it finds on disk, which makes the numbers
            // rise across rounds as well as within one.
            for (int counter = store.GetInt("counter", -1) + 1;; ++counter) {
                store.SetInt("counter", counter);
                // Length and letter both follow from the counter: 27 gives 20027 letters b. A file
                // mixing two saves would not match its own counter.
                store.SetString("payload", std::string(static_cast<size_t>(20000 + counter % 5000), static_cast<char>('a' + counter % 26)));
                store.SetFloat("half", static_cast<float>(counter) * 0.5f);
                if (!store.Save())
                    return 3;
                const char byte = 1;
                (void)!write(saved[1], &byte, 1);
            }
        });
        close(saved[1]);
        // Once the first save of this writer is in, kill it at a random point of the stream.
        pollfd first{saved[0], POLLIN, 0};
        // The byte is sent after a successful save, so a complete store exists from here on. A
        // writer that exited also wakes the poll, by hanging up, and is caught by the exit check
        // below.
        ASSERT_EQ(poll(&first, 1, 20000), 1) << "the writer saved nothing in round " << round;
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 4000)(random)));
        kill(child, SIGKILL);
        // Closed after the kill on purpose: a writer still running without a reader would get
        // SIGPIPE, and the check for SIGKILL would fail.
        close(saved[0]);
        ASSERT_EQ(WaitFor(child), -SIGKILL) << "the writer stopped on its own in round " << round;

        ScopedLogCapture capture;
        PrefsStore store(path);
        // An empty log means the store was loaded without complaint. The message after it is
        // evaluated only on failure, when there is a first entry to show.
        EXPECT_TRUE(capture.Entries().empty()) << "round " << round << ": " << capture.Entries().front().text;
        ASSERT_TRUE(store.HasKey("counter")) << "the store vanished in round " << round;
        const int counter = store.GetInt("counter");
        // At least one new save was confirmed before the kill, so an equal counter would mean that
        // a finished save was lost.
        EXPECT_GT(counter, lastCounter) << "round " << round;
        EXPECT_EQ(store.GetString("payload"),
                  std::string(static_cast<size_t>(20000 + counter % 5000), static_cast<char>('a' + counter % 26)))
            << "round " << round;
        EXPECT_EQ(store.GetFloat("half"), static_cast<float>(counter) * 0.5f) << "round " << round;
        lastCounter = counter;
    }
    // The last writer was killed too; its temporary is removed by the next open.
    EXPECT_EQ(Files::List(dir.Path()), (std::vector<std::string>{Prefs::FileName}));
}
