#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace {

struct JournalLine {
    std::string service;
    std::string event;
    nlohmann::json fields;
    double time = 0.0;
};

std::vector<JournalLine> ReadJournal(const std::string& aPath) {
    std::vector<JournalLine> lines;
    std::ifstream file(aPath);
    for (std::string line; std::getline(file, line);) {
        const auto entry = nlohmann::json::parse(line, nullptr, false);
        if (entry.is_object())
            lines.push_back({entry.value("service", ""), entry.value("event", ""), entry.value("fields", nlohmann::json::object()),
                             entry.value("time", 0.0)});
    }
    return lines;
}

// The index of the first line of that service and event, and a field's value when given; -1 when none.
int IndexOf(const std::vector<JournalLine>& aLines, const std::string& aService, const std::string& aEvent, const std::string& aField = {},
            const std::string& aValue = {}) {
    for (size_t i = 0; i < aLines.size(); ++i) {
        if (aLines[i].service == aService && aLines[i].event == aEvent &&
            (aField.empty() || aLines[i].fields.value(aField, std::string()) == aValue))
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

// On the iPhone, analytics waits for the tracking answer: the first launch, tracked when the lobby
// shows, reaches the service only after the answer, and a denial passes no advertising consent.
TEST(AnalyticsProcess, OnTheIPhoneEventsWaitForTheTrackingAnswer) {
    Testing::TempDir dir;
    const std::string data = dir.Path() + "/data";
    std::filesystem::copy(Testing::SourceDir() + "/data", data, std::filesystem::copy_options::recursive);
    std::ofstream(data + "/Services/game_analytics.json", std::ios::trunc)
        << R"({"trackingAuthorization": "Denied", "authorizationDelay": 8, "remoteConfig": {"readyDelay": 1, "values": {}}})";
    const std::string prefs = dir.Path() + "/prefs";
    std::filesystem::create_directories(prefs);
    std::ofstream(prefs + "/prefs.json")
        << R"({"format": "vexmire-preferences", "version": 1, "values": {"GDPR_Ads": {"type": "int", "value": 2}}})";
    const std::string journal = dir.Path() + "/journal.jsonl";
    const Testing::ProcessResult result =
        Testing::RunProcess({Testing::VexmireBinary(), "--headless", "--platform", "ios", "--fixed-dt", "0.0166667", "--frames", "720",
                             "--prefs-dir", prefs, "--data-root", data, "--journal", journal},
                            240.0);
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    const std::vector<JournalLine> lines = ReadJournal(journal);
    const int request = IndexOf(lines, "Analytics", "RequestTrackingAuthorization");
    const int answer = IndexOf(lines, "Analytics", "TrackingAuthorization", "answer", "Denied");
    const int firstLaunch = IndexOf(lines, "Analytics", "DesignEvent", "eventId", "FirstLaunch");
    ASSERT_GE(request, 0);
    ASSERT_GT(answer, request);
    ASSERT_GT(firstLaunch, answer) << "FirstLaunch went out before the tracking answer";
    EXPECT_EQ(IndexOf(lines, "Analytics", "Dropped"), -1) << "an event reached the service before it was initialised";
    // The lobby showed (and tracked the first launch) well before the answer came.
    EXPECT_NE(result.out.find("Lobby shown"), std::string::npos);
    EXPECT_GE(lines[static_cast<size_t>(answer)].time, 8.0);
    // No analytics line comes first: the request is the first thing asked of the service.
    for (size_t i = 0; i < static_cast<size_t>(request); ++i)
        EXPECT_NE(lines[i].service, "Analytics") << lines[i].event;
    // The denial is passed on as no consent, after the answer.
    int consent = -1;
    for (size_t i = static_cast<size_t>(answer); i < lines.size(); ++i) {
        if (lines[i].service == "Ads" && lines[i].event == "SetUserConsent") {
            consent = static_cast<int>(i);
            break;
        }
    }
    ASSERT_GE(consent, 0);
    EXPECT_EQ(lines[static_cast<size_t>(consent)].fields.value("consent", ""), "false");
    // Metrics saw the same first launch, also after the answer.
    EXPECT_GT(IndexOf(lines, "Metrics", "Event", "name", "FirstLaunch"), answer);
}

// "Play" in the lobby reports the level's start as a progression of the first chapter.
TEST(AnalyticsProcess, PlayReportsTheStartOfTheFirstLevel) {
    Testing::TempDir dir;
    const std::string prefs = dir.Path() + "/prefs";
    std::filesystem::create_directories(prefs);
    std::ofstream(prefs + "/prefs.json")
        << R"({"format": "vexmire-preferences", "version": 1, "values": {"GDPR_Ads": {"type": "int", "value": 2}}})";
    const std::string script = dir.Path() + "/play.txt";
    std::ofstream(script) << Testing::PlayAndTapLines(310);
    const std::string journal = dir.Path() + "/journal.jsonl";
    const Testing::ProcessResult result = Testing::RunProcess(
        {Testing::VexmireBinary(), "--headless", "--fixed-dt", "0.0166667", "--window", "1280x720", "--frames", "520", "--input-script",
         script, "--prefs-dir", prefs, "--data-root", Testing::SourceDir() + "/data", "--journal", journal},
        240.0);
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    const std::vector<JournalLine> lines = ReadJournal(journal);
    const int started = IndexOf(lines, "Analytics", "ProgressionEvent", "status", "Start");
    ASSERT_GE(started, 0) << result.out;
    EXPECT_EQ(lines[static_cast<size_t>(started)].fields.value("progression01", ""), "chapter_1");
    EXPECT_EQ(lines[static_cast<size_t>(started)].fields.value("progression02", ""), "level_1");
    EXPECT_EQ(lines[static_cast<size_t>(started)].fields.value("progression03", ""), "progress");
    EXPECT_GT(started, IndexOf(lines, "Analytics", "DesignEvent", "eventId", "FirstLaunch"));
}

// The first launch of an installation is reported once: a second start with the same preferences
// sends nothing, to either service.
TEST(AnalyticsProcess, OnlyTheFirstStartOfAnInstallationReportsTheFirstLaunch) {
    Testing::TempDir dir;
    const std::string prefs = Testing::WriteConsentedPrefs(dir.Path());
    std::vector<std::vector<JournalLine>> runs;
    for (const char* name : {"first", "second"}) {
        const std::string journal = dir.Path() + "/" + name + ".jsonl";
        const Testing::ProcessResult result =
            Testing::RunProcess({Testing::VexmireBinary(), "--headless", "--fixed-dt", "0.0166667", "--frames", "300", "--prefs-dir", prefs,
                                 "--data-root", Testing::SourceDir() + "/data", "--journal", journal},
                                240.0);
        ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
        EXPECT_NE(result.out.find("Lobby shown"), std::string::npos) << name;
        runs.push_back(ReadJournal(journal));
    }
    EXPECT_GE(IndexOf(runs[0], "Analytics", "DesignEvent", "eventId", "FirstLaunch"), 0);
    EXPECT_GE(IndexOf(runs[0], "Metrics", "Event", "name", "FirstLaunch"), 0);
    EXPECT_EQ(IndexOf(runs[1], "Analytics", "DesignEvent", "eventId", "FirstLaunch"), -1);
    EXPECT_EQ(IndexOf(runs[1], "Metrics", "Event", "name", "FirstLaunch"), -1);
    // The second run's analytics did start: the service was initialised as before.
    EXPECT_GE(IndexOf(runs[1], "Analytics", "Initialize"), 0);
}
