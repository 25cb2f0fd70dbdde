#pragma once
#include <string>
#include <string_view>

#include "game/core/saves/SettingsBox.h"

namespace Vexmire {

/// Reads, repairs and stores the shared SettingsBox under "settings_slot_0". The first Read makes
/// the one record of the process; later reads return it without touching the store. Documents of
/// versions 1 and 2 are upgraded; any other document gives the defaults. Members a version 1, 2 or
/// 3 document lacks take the default document's values. Main thread only.
struct SettingsBoxLoader {
    static constexpr const char* SaveKey = "settings_slot_0";
    static constexpr int saveVersion = 3;
    /// The settings of a fresh installation, in the framework writer's form.
    static const std::string defaultSave;

    /// The shared record, read from aSaveName on the first call of the process.
    static SettingsBox& Read(std::string_view aSaveName);
    /// The shared record, read from "settings_slot_0" on the first call of the process: how every
    /// service, system and screen reaches the settings. Each use asks again rather than keeping the
    /// reference, so a setting changed by a screen takes effect at once.
    [[nodiscard]] static SettingsBox& Shared();
    /// The shared record; nullptr before the first Read.
    [[nodiscard]] static SettingsBox* Instance();
    /// Stamps the current version on the record and stores its document (the store is not saved
    /// to disk).
    static void Write(std::string_view aSaveName, SettingsBox& aSource);

    /// Repairs the shared record: "Auto" becomes the detected language, an invisible touch-controls
    /// opacity becomes 1, and values that later code indexes or divides by (layout arrays of the
    /// wrong length, an unknown input theme, frame rate, zoom, volumes) return to their defaults.
    static void ValidateSettings();
    /// The LanguageId name matching the device's system language; "English" when none matches.
    [[nodiscard]] static std::string SelectLanguage();

    /// Forgets the shared record (tests only: references to it dangle afterwards).
    static void ResetInstance();
};

} // namespace Vexmire
