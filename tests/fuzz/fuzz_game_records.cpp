// Any text stored under a record's key, read by that record's loader through the preferences
// store: every loader returns a usable record, the settings come out repaired, and what a loader
// writes back reads again to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/core/saves/ChallengesBoxLoader.h"
#include "game/core/saves/LevelBoxLoader.h"
#include "game/core/saves/SaveStatsLoader.h"
#include "game/core/saves/SecretsBoxLoader.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "platform/core/LogSink.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"
#include "tests/fuzz/FuzzCheck.h"

using namespace Vexmire;

namespace {

// The fuzzer runs many inputs in one process, so the cache is reset first; a box kept from an
// earlier input would otherwise hide the text just stored.
void CheckLevels(const std::string& aText) {
    LevelBoxLoader::ResetCache();
    Platform::Prefs::SetString(LevelBoxLoader::SaveKey, aText);
    const auto box = LevelBoxLoader::Load(LevelBoxLoader::SaveKey);
    FUZZ_CHECK(box != nullptr, "levels load");
    for (int i = -2; i < 14; ++i)
        (void)box->IsAvailable(i);
    // Only 7 is checked afterwards. The calls with 40 and -3 are there to show that numbers far
    // outside the levels are survived, and whatever they leave in the box must still round-trip.
    box->Unlock(7).Unlock(40).Unlock(-3);
    FUZZ_CHECK(box->IsAvailable(7), "an unlock inside the levels is kept");
    LevelBoxLoader::Write(LevelBoxLoader::SaveKey, *box);
    // Load is handed a new box because the comparison below proves something only if reread is a
    // different object from box.
    const auto reread = LevelBoxLoader::Load(LevelBoxLoader::SaveKey, std::make_shared<LevelBox>());
    FUZZ_CHECK(reread->unlocked == box->unlocked, "levels round-trip");
}

void CheckSecrets(const std::string& aText) {
    SecretsBoxLoader::ResetCache();
    Platform::Prefs::SetString(SecretsBoxLoader::SaveKey, aText);
    const auto box = SecretsBoxLoader::Load(SecretsBoxLoader::SaveKey);
    FUZZ_CHECK(box != nullptr, "secrets load");
    // Indexes below zero, inside the range and far beyond it. A setter that grew its list to fit 1
    // << 30 would need about a billion entries, so such an index has to be turned away or bounded.
    for (const int i : {-1, 0, 10, 11, 22, 23, 1 << 30}) {
        box->SetSecret(i, 1).SetMoney(i, 7).SetKills(i, 7).SetTime(i, 1.5f).SetRevives(i, 1);
        (void)box->GetSecret(i);
        (void)box->GetMoneyFor(i);
        (void)box->GetKillsFor(i);
        (void)box->GetTimeFor(i);
    }
    (void)box->GetTotalMoney();
    (void)box->GetTotalKills();
    (void)box->GetTotalRevives();
    (void)box->GetTotalTime();
    (void)box->GetTotalFoundedSecrets();
    SecretsBoxLoader::Write(SecretsBoxLoader::SaveKey, box);
    const auto reread = SecretsBoxLoader::Load(SecretsBoxLoader::SaveKey, std::make_shared<SecretsBox>());
    // Times are compared by count, not by value; the other four lists must match exactly.
    FUZZ_CHECK(reread->secrets == box->secrets && reread->money == box->money && reread->revives == box->revives &&
                   reread->kills == box->kills && reread->time.size() == box->time.size(),
               "secrets round-trip");
}

void CheckChallenges(const std::string& aText) {
    Platform::Prefs::SetString(ChallengesBoxLoader::SaveKey, aText);
    const auto box = ChallengesBoxLoader::Load(ChallengesBoxLoader::SaveKey);
    FUZZ_CHECK(box != nullptr, "challenges load");
    for (int level = -1; level < 13; ++level) {
        (void)box->GetAchievedStars(level);
        // Each cell is written back with the value just read from it, so both accessors see the
        // same indexes, including -1 and those past the end. The round trip below compares the box
        // as it stands after these writes.
        for (int challenge = -1; challenge < 4; ++challenge)
            box->SetValue(level, challenge, box->GetValue(level, challenge));
    }
    (void)box->GetTotalAchievedStars();
    ChallengesBoxLoader::Write(ChallengesBoxLoader::SaveKey, *box);
    FUZZ_CHECK(ChallengesBoxLoader::Load(ChallengesBoxLoader::SaveKey)->challenges == box->challenges, "challenges round-trip");
}

void CheckStats(const std::string& aText) {
    SaveStatsLoader::ResetCache();
    Platform::Prefs::SetString(SaveStatsLoader::SaveKey, aText);
    const auto stats = SaveStatsLoader::Load(SaveStatsLoader::SaveKey);
    FUZZ_CHECK(stats != nullptr, "statistics load");
    // Each entry takes at least one character to describe. A longer list would mean that its size
    // came from a number in the text instead of from real entries.
    FUZZ_CHECK(stats->statList.size() <= aText.size(), "no more entries than the text can describe");
    (void)stats->TotalTime();
    (void)stats->TotalMoney();
    (void)stats->TotalKills();
    (void)stats->TotalSecrets();
    // One index before the start and one past the end. The size is read after the first AddData
    // has run, because the object of a call is evaluated before its arguments; with 3 entries at
    // that point the second index is 8.
    stats->AddData(-1, {}).AddData(static_cast<int>(stats->statList.size()) + 5, StatItem{1.0f, 1, 1, 1, 1});
    stats->Write();
    SaveStatsLoader::Write(SaveStatsLoader::SaveKey, stats);
    const auto reread = SaveStatsLoader::Load(SaveStatsLoader::SaveKey, std::make_shared<SaveStats>());
    // Has to come before the loop, which uses the indexes of stats on reread as well.
    FUZZ_CHECK(reread->statList.size() == stats->statList.size(), "statistics keep their count");
    for (size_t i = 0; i < stats->statList.size(); ++i) {
        const StatItem& a = stats->statList[i];
        const StatItem& b = reread->statList[i];
        FUZZ_CHECK(a.secrets == b.secrets && a.kills == b.kills && a.money == b.money && a.cash == b.cash, "statistics round-trip");
    }
}

// Lists the rules that code using the settings may rely on, whatever numbers the stored text held.
// It runs right after Read and before Write, so the repair has to happen while reading.
void CheckSettingsRepaired(SettingsBox& aBox) {
    for (int theme = 0; theme < SettingsBox::SchemeCount; ++theme) {
        // Buttons and sticks are looked up by index in these lists, so a single short list would
        // lead to a read past its end.
        const TouchScheme scheme = aBox.Scheme(theme);
        FUZZ_CHECK(scheme.buttonsX->size() == SettingsBox::ButtonCount && scheme.buttonsY->size() == SettingsBox::ButtonCount &&
                       scheme.buttonsScale->size() == SettingsBox::ButtonCount && scheme.sticksX->size() == SettingsBox::StickCount &&
                       scheme.sticksY->size() == SettingsBox::StickCount && scheme.sticksScale->size() == SettingsBox::StickCount,
                   "every touch layout has its buttons and sticks");
    }
    // The loop above covers known theme numbers; this one comes from the stored text and must name
    // a layout too.
    FUZZ_CHECK(aBox.Scheme(aBox.inputTheme).buttonsX != nullptr, "the input theme names a layout");
    FUZZ_CHECK(aBox.inputKind >= 0 && aBox.inputKind <= 3, "input kind in range");
    FUZZ_CHECK(aBox.targetFrameRate > 0, "a frame rate to divide by");
    FUZZ_CHECK(aBox.cameraZoom >= 0 && aBox.cameraZoom <= 2, "zoom step in range");
    // Written as ranges to be inside of, so a NaN fails as well: every comparison with it is
    // false.
    FUZZ_CHECK(aBox.musicVolume >= 0.0f && aBox.musicVolume <= 1.0f && aBox.soundsVolume >= 0.0f && aBox.soundsVolume <= 1.0f,
               "volumes in range");
    // Unlike the volumes, zero is refused here, since fully transparent controls could not be
    // seen.
    FUZZ_CHECK(aBox.controlsAlpha > 0.0f && aBox.controlsAlpha <= 1.0f, "visible touch controls");
}

void CheckSettings(const std::string& aText) {
    SettingsBoxLoader::ResetInstance();
    Platform::Prefs::SetString(SettingsBoxLoader::SaveKey, aText);
    SettingsBox& box = SettingsBoxLoader::Read(SettingsBoxLoader::SaveKey);
    CheckSettingsRepaired(box);
    FUZZ_CHECK(box.language != "Auto", "the language is chosen");
    SettingsBoxLoader::Write(SettingsBoxLoader::SaveKey, box);
    const SettingsBox written = box; // the shared record goes with the reset
    // Without this reset the next Read could hand back the record already in memory, and the
    // comparison would say nothing about the written text.
    SettingsBoxLoader::ResetInstance();
    SettingsBox& reread = SettingsBoxLoader::Read(SettingsBoxLoader::SaveKey);
    FUZZ_CHECK(reread.version == 3, "written settings are current");
    FUZZ_CHECK(reread.scheme01ButtonsX == written.scheme01ButtonsX && reread.inputTheme == written.inputTheme &&
                   reread.targetFrameRate == written.targetFrameRate && reread.vsync == written.vsync,
               "settings round-trip");
}

} // namespace

// Runs once, before the first input, so what it sets up is shared by all of them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::LogSink::SetConsoleEnabled(false);
    // Must be a writable array, not a pointer to a literal: mkdtemp replaces the X characters in
    // place.
    char directory[] = "/tmp/vexmire-fuzz-records-XXXXXX";
    if (mkdtemp(directory) == nullptr)
        std::abort();
    Platform::Prefs::SetDirectory(directory); // the store stays in memory: the loaders never save it
    Platform::DeviceOverrides overrides;
    // Fixes the device language, so that a choice of language which depends on it does not vary
    // with the machine running the fuzzer.
    overrides.language = Platform::SystemLanguage::English;
    Platform::Device::Configure(overrides);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    // The input has no terminating zero and may contain zero bytes, so the string is built from
    // pointer and length. Each check stores the same text under its own record's key.
    const std::string text(reinterpret_cast<const char*>(aData), aSize);
    CheckLevels(text);
    CheckSecrets(text);
    CheckChallenges(text);
    CheckStats(text);
    CheckSettings(text);
    return 0;
}
