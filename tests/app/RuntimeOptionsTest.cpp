#include <gtest/gtest.h>

#include <fstream>

#include "platform/app/Options.h"
#include "platform/audio/AudioClip.h"
#include "tests/support/TestSupport.h"

using Testing::RunProcess;
using Testing::VexmireBinary;

TEST(RuntimeOptions, ParseTheScriptJournalAndAudioFiles) {
    const auto parsed = Platform::ParseOptions({"--input-script", "in.txt", "--journal=j.jsonl", "--audio-out", "mix.wav"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.options.inputScript, "in.txt");
    EXPECT_EQ(parsed.options.journalPath, "j.jsonl");
    EXPECT_EQ(parsed.options.audioOut, "mix.wav");
    EXPECT_FALSE(Platform::ParseOptions({"--journal="}).ok);
    EXPECT_FALSE(Platform::ParseOptions({"--input-script"}).ok);
}

TEST(RuntimeOptions, AHeadlessRunWritesItsMixAndJournalAndWarnsOfBadScriptLines) {
    Testing::TempDir dir;
    const std::string script = dir.Path() + "/input.txt";
    std::ofstream(script) << "0 connect 1 \"Script Pad\"\n2 key down Space\n3 key up Space\n4 fly away\n";
    const std::string journal = dir.Path() + "/journal.jsonl";
    const std::string mix = dir.Path() + "/mix.wav";
    const auto result = RunProcess({VexmireBinary(), "--headless", "--frames", "50", "--fixed-dt", "0.02", "--input-script", script, "--journal",
                                    journal, "--audio-out", mix}, 60.0);
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.err.find("input.txt:4"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("cannot be read"), std::string::npos) << result.err; // the game's data files are all there
    EXPECT_TRUE(std::ifstream(journal).good());
    const auto clip = Platform::AudioClip::LoadWavFile(mix);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Frames(), 48000); // 50 frames of 0.02 s
}

TEST(RuntimeOptions, HelpNamesThem) {
    const auto result = RunProcess({VexmireBinary(), "--help"});
    for (const char* option : {"--input-script", "--journal", "--audio-out"}) {
        EXPECT_NE(result.out.find(option), std::string::npos) << option;
    }
}
