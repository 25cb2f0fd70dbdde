/*
 * Checks the journal that the services write to, in memory and as one JSON object per line on
 * disk, and the haptics service that records to it while rumbling gamepads. The haptics test wires
 * a private input system to a handler that notes each rumble, so the journal and the actual output
 * can be compared.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/LogSink.h"
#include "platform/input/InputSystem.h"
#include "platform/services/Haptics.h"
#include "platform/services/Journal.h"
#include "tests/support/TestSupport.h"

using namespace Platform;

TEST(Journal, WritesEachEntryAsAJsonLineAsItGoes) {
    Testing::TempDir dir;
    const std::string path = dir.Path() + "/journal.jsonl";
    Journal journal;
    ASSERT_TRUE(journal.OpenFile(path));
    // The time stays in force until it is set again, so both entries below carry 1.5.
    journal.SetTime(1.5);
    journal.Record("Ads", "Loaded", {{"adUnitId", "u\"1"}, {"format", "Interstitial"}});
    // The byte FF is not valid UTF-8. It is written as the replacement character, EF BF BD, which
    // keeps the line valid JSON.
    journal.Record("Metrics", "Event", {{"name", std::string("bad \xff byte")}});
    std::ifstream file(path); // readable before the journal closes
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(),
              "{\"seq\":1,\"time\":1.5,\"service\":\"Ads\",\"event\":\"Loaded\",\"fields\":{\"adUnitId\":\"u\\\"1\",\"format\":"
              "\"Interstitial\"}}\n"
              "{\"seq\":2,\"time\":1.5,\"service\":\"Metrics\",\"event\":\"Event\",\"fields\":{\"name\":\"bad \xEF\xBF\xBD byte\"}}\n");
    int heard = 0;
    journal.EventRecorded.Add([&](const JournalEntry&) { ++heard; });
    journal.Record("Haptics", "Stop");
    // The handler was added after two entries were recorded and hears just the third: earlier
    // entries are not replayed.
    EXPECT_EQ(heard, 1);
}

TEST(Journal, AnUnwritablePathWarnsAndKeepsRecordingInMemory) {
    ScopedLogCapture log;
    Journal journal;
    EXPECT_FALSE(journal.OpenFile("/nonexistent-dir/journal.jsonl"));
    journal.Record("Ads", "Load");
    // Losing the file costs only the copy on disk; the entry is still held in memory.
    EXPECT_EQ(journal.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains("/nonexistent-dir/journal.jsonl"));
}

TEST(Haptics, RecordsEveryKindAndRumblesConnectedGamepads) {
    Journal journal;
    InputSystem input;
    std::vector<std::string> rumbles;
    input.SetRumbleHandler([&](int aDevice, float aLow, float aHigh, double aSeconds) {
        // Four characters of each number are kept, which cuts and does not round: 0.600000 becomes
        // 0.60.
        rumbles.push_back(std::to_string(aDevice) + ":" + std::to_string(aLow).substr(0, 4) + ":" + std::to_string(aHigh).substr(0, 4) +
                          ":" + std::to_string(aSeconds).substr(0, 4));
        return true;
    });
    Haptics haptics(&journal, &input);
    haptics.PlayPreset(HapticPattern::HeavyImpact); // no gamepad yet
    input.HandleEvent(InputEvent::GamepadConnect(5, "Pad", {}));
    haptics.PlayEmphasis(0.8f, 0.25f);
    haptics.PlayConstant(2.0f, 0.5f, 0.4f);
    haptics.SetHapticsActive(false);
    haptics.PlayPreset(HapticPattern::Success);
    EXPECT_EQ(journal.Names("Haptics"), (std::vector<std::string>{"Preset", "Emphasis", "Constant", "Preset"}));
    EXPECT_EQ(journal.Entries()[0].Field("gamepads"), "0");
    EXPECT_EQ(journal.Entries()[1].Field("gamepads"), "1");
    // The requested amplitude of 2.0 is limited to 1.0 before it is recorded.
    EXPECT_EQ(journal.Entries()[2].Field("amplitude"), "1.0");
    // While haptics are inactive a call is still journalled but causes no rumble, which is why the
    // list below has two rumbles for four calls.
    EXPECT_EQ(journal.Entries()[3].Field("active"), "false");
    // The second argument shares the strength between the motors. For 0.8 and 0.25 the low one
    // gets 0.8 * 0.75 = 0.60 and the high one 0.8 * 0.25 = 0.20.
    EXPECT_EQ(rumbles, (std::vector<std::string>{"5:0.60:0.20:0.06", "5:0.50:0.50:0.40"}));
    EXPECT_FALSE(haptics.MeetsAdvancedRequirements());
}
