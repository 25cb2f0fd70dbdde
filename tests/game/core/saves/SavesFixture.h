/*
 * Common base for tests of the record loaders, which share process-wide state: the preferences
 * store, cached records, device settings and log verbosity. SetUp puts each into a known condition
 * and TearDown undoes it, so a derived fixture that overrides either has to call the base version.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "framework/log/K.h"
#include "game/core/saves/LevelBoxLoader.h"
#include "game/core/saves/SaveStatsLoader.h"
#include "game/core/saves/SecretsBoxLoader.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "platform/core/Culture.h"
#include "platform/core/LogSink.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"
#include "tests/support/FreshStateTest.h"
#include "tests/support/TestSupport.h"

// Each test starts from an empty preferences store in its own folder, with no cached record, an
// English device, the invariant number format and verbose logging (the loaders' notes are verbose).
class SavesFixture : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        Platform::Prefs::SetDirectory(_dir.Path());
        Platform::Culture::SetCurrent(Platform::Culture::Invariant());
        ForgetRecords();
        Platform::DeviceOverrides overrides;
        overrides.language = Platform::SystemLanguage::English;
        Platform::Device::Configure(overrides);
        // Verbosity is global, so the old level is kept for TearDown.
        _verbosity = Kelmont::K::verbosity;
        Kelmont::K::verbosity = ::Verbosity::Verbose;
    }
    void TearDown() override {
        Kelmont::K::verbosity = _verbosity;
        Platform::Device::Reset();
        ForgetRecords();
        // _dir outlives TearDown, so the store is closed while its folder still exists.
        Platform::Prefs::Close();
        Platform::Prefs::SetDirectory({});
    }
    // Also called in the middle of a test, to make the next Read parse the stored text instead of
    // returning the record already in memory.
    static void ForgetRecords() {
        Vexmire::LevelBoxLoader::ResetCache();
        Vexmire::SecretsBoxLoader::ResetCache();
        Vexmire::SaveStatsLoader::ResetCache();
        Vexmire::SettingsBoxLoader::ResetInstance();
    }
    static void Store(const std::string& aKey, const std::string& aText) { Platform::Prefs::SetString(aKey, aText); }
    [[nodiscard]] static std::string Stored(const std::string& aKey) { return Platform::Prefs::GetString(aKey); }

    Testing::TempDir _dir;
    ::Verbosity _verbosity = ::Verbosity::Normal;
};
