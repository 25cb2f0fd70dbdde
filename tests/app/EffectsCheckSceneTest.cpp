/*
 * Runs the game's effects scene in a headless process and judges it from outside, by its exit
 * code, its output streams and one screenshot. One test looks for the effects in the output and
 * holds the picture against a stored golden image. The other compares the pictures of three runs
 * with each other and needs no golden. Both use one helper, which fixes the clock and the frame
 * count and leaves the seed to the caller.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/render/ImageCompare.h"
#include "platform/render/PngFile.h"
#include "tests/support/TestSupport.h"

namespace {

// A headless run of the effects check scene on a stepped clock with seed aSeed; its screenshot
// of frame 150, taken after every sample effect has started at least once.
struct EffectsRun {
    Testing::ProcessResult process;
    std::optional<Platform::Image> shot;
};

EffectsRun RunEffects(const Testing::TempDir& aDir, const std::string& aName, int aSeed) {
    // The runs of one test share the directory and its prefs, so aName has to differ or a later
    // run overwrites an earlier picture.
    const std::string shot = aDir.Path() + "/" + aName + ".png";
    EffectsRun run;
    run.process = Testing::RunProcess({Testing::VexmireBinary(), "--headless", "--test-scene", "effects", "--frames", "152", "--fixed-dt",
                                       "0.0166667", "--seed", std::to_string(aSeed), "--window", "640x360", "--screenshot-at",
                                       "150:" + shot, "--prefs-dir", aDir.Path() + "/prefs", "--data-root", Testing::SourceDir() + "/data"},
                                      120.0);
    // Empty when no picture could be read, so the tests check it before they dereference it.
    run.shot = Platform::PngFile::Read(shot);
    return run;
}

TEST(EffectsCheckScene, PlaysEverySampleEffectAndMatchesTheGoldenFrame) {
    Testing::TempDir dir;
    const EffectsRun run = RunEffects(dir, "first", 3);
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    for (const char* name : {"HitSpark", "fx_ground_hit_01", "Explosion", "Teleport"}) {
        EXPECT_NE(run.process.out.find(std::string("Playing `") + name + "`"), std::string::npos) << name << "\n" << run.process.out;
    }
    EXPECT_EQ(run.process.err.find("[KelParticle]"), std::string::npos) << run.process.err;
    EXPECT_EQ(run.process.err.find("KelEffect"), std::string::npos) << run.process.err;
    EXPECT_NE(run.process.out.find("Dissolving `DissolvingCrate`"), std::string::npos) << run.process.out;
    // One hit here fails the test, but the picture is still compared.
    for (const char* filter : {"KelShockWaveFilter", "KelDissolve", "KelDesintegrationFX", "not found!", "No picture"})
        EXPECT_EQ(run.process.err.find(filter), std::string::npos) << filter << "\n" << run.process.err;
    ASSERT_TRUE(run.shot.has_value());
    const std::string stem = ::testing::TempDir() + "effects_scene";
    const auto result = Platform::CompareWithGolden(*run.shot, Testing::SourceDir() + "/tests/app/golden/effects_scene.png", 3, stem);
    EXPECT_TRUE(result.Matches) << result.Describe() << "; see " << stem << ".actual.png and .diff.png";
}

TEST(EffectsCheckScene, OneSeedDrawsTheSamePixelsTwiceAndAnotherSeedOthers) {
    Testing::TempDir dir;
    const EffectsRun first = RunEffects(dir, "a", 5);
    const EffectsRun second = RunEffects(dir, "b", 5);
    const EffectsRun other = RunEffects(dir, "c", 6);
    ASSERT_TRUE(first.shot && second.shot && other.shot) << first.process.err;
    EXPECT_EQ(first.shot->Pixels, second.shot->Pixels);
    // Without this a game that ignored the seed would pass, since its runs would all look alike.
    EXPECT_NE(first.shot->Pixels, other.shot->Pixels);
}

} // namespace
