/*
 * Saves a preference while a harness is alive, checks that the file lands in that harness's folder
 * and that stepping moves its frame count, then leaves the scope and expects the folder gone.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/prefs/Prefs.h"
#include "platform/testing/TestHarness.h"

using namespace Platform;

TEST(TestHarness, KeepsPreferencesInItsTemporaryFolder) {
    std::string folder;
    {
        TestHarness harness;
        folder = harness.TemporaryDir();
        Prefs::SetInt("harness_value", 7);
        ASSERT_TRUE(Prefs::Save());
        EXPECT_TRUE(std::filesystem::exists(harness.PreferencesDir() + "/" + Prefs::FileName));
        harness.Step(3);
        EXPECT_EQ(harness.Frames(), 3);
    }
    EXPECT_FALSE(std::filesystem::exists(folder)); // removed with the harness
}
