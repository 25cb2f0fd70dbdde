/*
 * Checks how physics settings are read from JSON and kept in memory. The 2D tests feed text or
 * temporary files to the reader and look at both the resulting values and the captured warnings,
 * so that bad input costs just the part that is wrong. The 3D test uses settings held in static
 * state, and layer names are static too, so these tests put back what they change.
 */
#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>

#include "platform/core/Files.h"
#include "platform/core/LayerMask.h"
#include "platform/core/LogSink.h"
#include "platform/physics/PhysicsSettings2D.h"
#include "platform/physics/PhysicsSettings3D.h"
#include "platform/testing/TestHarness.h"

using namespace Platform;

TEST(PhysicsSettings2D, ReadsGravityTriggersAndIgnoredLayerPairsByNameOrNumber) {
    std::array<std::string, 32> names{};
    names[8] = "Player";
    names[9] = "Ragdoll";
    LayerMask::SetLayerNames(names);
    ScopedLogCapture log;
    // Three entries are rejected with a warning each: Ghost has no layer, 40 is outside the 32
    // layers, and the bare string is not a pair. The valid pairs around them still count, in
    // either order of the two layers.
    const auto settings = PhysicsSettings2D::FromJson(nlohmann::json::parse(R"({
        "gravity": [0, -20],
        "queriesHitTriggers": false,
        "ignoreLayerCollisions": [["Ragdoll", "Player"], ["Ragdoll", "Ragdoll"], [2, 31], ["Ghost", 1], [40, 1], "nonsense"]
    })"),
                                                      "test settings");
    EXPECT_EQ(settings.Gravity, Vec2(0.0f, -20.0f));
    EXPECT_FALSE(settings.QueriesHitTriggers);
    EXPECT_TRUE(settings.Matrix.Ignores(8, 9));
    EXPECT_TRUE(settings.Matrix.Ignores(9, 8));
    EXPECT_TRUE(settings.Matrix.Ignores(9, 9));
    EXPECT_TRUE(settings.Matrix.Ignores(31, 2));
    EXPECT_TRUE(settings.Matrix.Collides(8, 8));
    EXPECT_TRUE(settings.Matrix.Collides(1, 0));
    EXPECT_EQ(log.Count("names an unknown layer"), 3);
    // The names are shared by the whole process; left in place, they would affect how later tests
    // resolve layers.
    LayerMask::SetLayerNames({});
}

TEST(PhysicsSettings2D, MissingOrBrokenFilesGiveTheDefaults) {
    TestHarness harness;
    ScopedLogCapture log;
    // A file that does not exist is a normal case and is not logged, unlike the unparsable one
    // below, which gives the same defaults with a warning.
    const auto absent = PhysicsSettings2D::LoadProjectSettings(harness.TemporaryDir() + "/none.json");
    EXPECT_EQ(absent.Gravity, Vec2(0.0f, -9.81f));
    EXPECT_TRUE(log.Entries().empty());

    const std::string path = harness.TemporaryDir() + "/ProjectSettings.json";
    ASSERT_TRUE(Files::WriteText(path, "{ broken"));
    EXPECT_TRUE(PhysicsSettings2D::LoadProjectSettings(path).QueriesHitTriggers);
    EXPECT_TRUE(log.Contains("is not a JSON object"));

    // A bad gravity value falls back alone, while the layer pair in the same object is still
    // applied.
    ASSERT_TRUE(Files::WriteText(path, R"({"physics2D": {"gravity": "down", "ignoreLayerCollisions": [[3, 4]]}})"));
    const auto partly = PhysicsSettings2D::LoadProjectSettings(path);
    EXPECT_EQ(partly.Gravity, Vec2(0.0f, -9.81f));
    EXPECT_TRUE(partly.Matrix.Ignores(3, 4));
    EXPECT_TRUE(log.Contains("\"gravity\" is not [x, y]"));
}

TEST(PhysicsSettings3D, KeepsTheGeneralGravityAndLayerMatrix) {
    EXPECT_EQ(PhysicsSettings3D::Gravity().y, -9.81f);
    PhysicsSettings3D::SetIgnoreLayerCollision(2, 2);
    EXPECT_TRUE(PhysicsSettings3D::Matrix().Ignores(2, 2));
    EXPECT_TRUE(PhysicsSettings3D::Matrix().Collides(2, 3));
    // Reset clears the pair ignored above, so the static matrix does not leak into other tests.
    PhysicsSettings3D::Reset();
    EXPECT_TRUE(PhysicsSettings3D::Matrix().Collides(2, 2));
}
