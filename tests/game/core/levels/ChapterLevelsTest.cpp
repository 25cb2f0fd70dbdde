/*
 * Checks the shipped level data against itself: the order of levels in the preset must match the
 * exits written in the scene files. The preset is loaded through the game's assets, while each
 * scene is read as plain JSON and searched by component type with WithComponent and Component. A
 * renamed scene, a missing entry point or an exit to the wrong level therefore fails here without
 * a level being run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/core/data/LevelsPreset.h"
#include "platform/assets/Assets.h"
#include "platform/core/LogSink.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/FreshStateTest.h"
#include "tests/support/TestSupport.h"

namespace {

using nlohmann::json;

// The scene file's objects that carry a component of that type.
std::vector<json> WithComponent(const json& aScene, const std::string& aType) {
    // Whole objects are copied in file order. An object that carries the component twice appears
    // twice.
    std::vector<json> found;
    for (const json& object : aScene["objects"]) {
        for (const json& component : object.value("components", json::array())) {
            if (component.value("type", "") == aType)
                found.push_back(object);
        }
    }
    return found;
}

// Gives the fields of the first component of that type. If there is none the result is an empty
// object, so the callers' value() lookups fall back to their defaults.
json Component(const json& aObject, const std::string& aType) {
    for (const json& component : aObject["components"]) {
        if (component.value("type", "") == aType)
            return component.value("fields", json::object());
    }
    return json::object();
}

class ChapterLevelsTest : public Testing::FreshStateTest {};

// Twelve entries: the chapter's eleven levels, each with the hero's entry and one exit leading to
// the next, the last ending the chapter; then the seasonal event's level at index 11.
TEST_F(ChapterLevelsTest, EveryLevelHasItsEntryAndAnExitToTheNext) {
    Platform::HarnessOptions options;
    options.dataRoot = Testing::SourceDir() + "/data";
    Platform::TestHarness harness(options);
    const auto preset = Platform::Assets::Load<Vexmire::LevelsPreset>("Data/levels_preset");
    ASSERT_NE(preset, nullptr);
    ASSERT_EQ(preset->levels.size(), 12u);
    EXPECT_EQ(preset->levels[11].sceneName, "Survival_01") << "the event's level";
    for (size_t i = 0; i < preset->levels.size(); ++i) {
        const std::string name = preset->levels[i].sceneName;
        // Names have two digits and count from 1: index 8 is Level_09, index 9 is Level_10.
        if (i < 11)
            EXPECT_EQ(name, (i < 9 ? "Level_0" : "Level_") + std::to_string(i + 1));
        std::ifstream file(options.dataRoot + "/Scenes/" + name + ".scene.json");
        ASSERT_TRUE(file.good()) << name;
        const json scene = json::parse(file);
        bool entry = false;
        for (const json& point : WithComponent(scene, "SpawnPoint"))
            entry = entry || point.value("name", "") == "spawn_point";
        EXPECT_TRUE(entry) << name << ": the hero enters at \"spawn_point\"";
        const std::vector<json> exits = WithComponent(scene, "InteractiveExit");
        ASSERT_FALSE(exits.empty()) << name;
        // Where a scene has several exits, the last one in the file is the one checked.
        const json exit = Component(exits.back(), "InteractiveExit");
        // Index 10 ends the chapter and index 11 stands apart from it, so neither has a next level
        // to name. Index 9 still must lead to Level_11.
        const bool last = i == 10 || i == 11;
        EXPECT_EQ(exit.value("isChapterFinal", false), last) << name;
        if (!last)
            EXPECT_EQ(exit.value("sceneName", ""), preset->levels[i + 1].sceneName) << name;
    }
}

} // namespace
