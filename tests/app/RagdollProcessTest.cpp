#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/PngFile.h"
#include "tests/app/GoldenFrames.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowRun.h"

namespace {

using Platform::Image;

// The ragdoll check scene: the hero at the origin, a zombie dropped from 8 units at x 5, and a
// charge beside its landing place that goes off 4 s after the scene wakes and kills it (frame
// ~570 of a run). Its ragdoll lies 3 s after the death and is gone 10 s after it.
constexpr int kLyingFrame = 760;
constexpr int kGoneFrame = 1180;

struct CheckRun {
    Testing::ProcessResult result;
    std::optional<Image> lying;
    std::optional<Image> gone;
};

CheckRun RunCheck(const std::string& aDir, bool aHeadless) {
    const std::string prefs = Testing::WriteConsentedPrefs(aDir);
    // The hero faces the mouse: one place for both runs.
    const std::string script = aDir + "/mouse.txt";
    std::ofstream(script) << "5 mouse move 1000 300\n";
    std::vector<std::string> command = {Testing::VexmireBinary()};
    if (aHeadless)
        command.push_back("--headless");
    const std::vector<std::string> options = {"--fixed-dt",      "0.0166667",
                                              "--seed",          "2",
                                              "--window",        "1280x720",
                                              "--frames",        std::to_string(kGoneFrame + 1),
                                              "--level",         "RagdollCheck",
                                              "--screenshot-at", std::to_string(kLyingFrame) + ":" + aDir + "/lying.png",
                                              "--screenshot-at", std::to_string(kGoneFrame) + ":" + aDir + "/gone.png",
                                              "--prefs-dir",     prefs,
                                              "--input-script",  script,
                                              "--data-root",     Testing::SourceDir() + "/data"};
    command.insert(command.end(), options.begin(), options.end());
    CheckRun run;
    run.result = Testing::RunProcess(command, 240.0, aHeadless ? std::vector<std::string>{} : Testing::WindowRunEnvironment());
    run.lying = Platform::PngFile::Read(aDir + "/lying.png");
    run.gone = Platform::PngFile::Read(aDir + "/gone.png");
    return run;
}

// Pixels of the strip just above the ground between x 2.5 and 6 (120 px a unit, the hero at the
// centre) that are not the sky: the zombie's rags, skin and trousers.
int BodyPixels(const Image& aFrame) {
    int count = 0;
    const int ground = aFrame.Height / 2 - 1; // the floor's top at y 0
    for (int y = ground - 80; y < ground - 4; ++y) {
        for (int x = aFrame.Width / 2 + 300; x < aFrame.Width / 2 + 720 && x < aFrame.Width; ++x) {
            const uint8_t* p = aFrame.At(x, y);
            // The sky is a light violet blue: blue clearly above red.
            count += p[2] < p[0] + 20 || p[2] < 110 ? 1 : 0;
        }
    }
    return count;
}

void ExpectLyingThenGone(const CheckRun& aRun, const std::string& aName) {
    ASSERT_EQ(aRun.result.exitCode, 0) << aRun.result.out << aRun.result.err;
    EXPECT_EQ(aRun.result.err.find("Can't create ragdoll"), std::string::npos) << aRun.result.err;
    EXPECT_EQ(aRun.result.err.find("Can't find the ragdoll kind"), std::string::npos) << aRun.result.err;
    ASSERT_TRUE(aRun.lying.has_value() && aRun.gone.has_value());
    // Kept beside the goldens' actual frames, to be looked at.
    Platform::PngFile::Write(::testing::TempDir() + aName + "_lying.png", *aRun.lying);
    Platform::PngFile::Write(::testing::TempDir() + aName + "_gone.png", *aRun.gone);
    EXPECT_GT(BodyPixels(*aRun.lying), 1500) << "the zombie's ragdoll lies on the ground";
    EXPECT_LT(BodyPixels(*aRun.gone), 50) << "the ragdoll has faded out: the empty level";
    Testing::ExpectGoldenFrame(*aRun.lying, "ragdoll_check_lying");
    Testing::ExpectGoldenFrame(*aRun.gone, "ragdoll_check_gone");
}

} // namespace

TEST(RagdollCheck, AZombieKilledAfterItsFallLiesAsARagdollThenFades) {
    Testing::TempDir dir;
    ExpectLyingThenGone(RunCheck(dir.Path(), true), "ragdoll_check");
}

TEST(RagdollCheck, InAWindowTheRagdollLiesAndFadesAsHeadless) {
    TESTING_NEED_DISPLAY();
    Testing::TempDir dir;
    ExpectLyingThenGone(RunCheck(dir.Path(), false), "ragdoll_check_window");
}
