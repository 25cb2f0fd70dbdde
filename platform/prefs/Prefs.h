#pragma once
#include <string>
#include <string_view>

#include "platform/prefs/PrefsStore.h"

namespace Platform {

/// The application's preferences store: one PrefsStore in the user's data directory (or the
/// directory `--prefs-dir` names), opened on first use. The application saves it when it quits
/// normally and when it is paused, so values set without an explicit Save survive a normal exit.
class Prefs {
public:
    static constexpr const char* FileName = "prefs.json";

    /// Where the store lives from now on; empty for the user's data directory. A store already
    /// open is saved and closed first.
    static void SetDirectory(std::string aDirectory);
    /// The directory in use: the one set, or the user's data directory (`SDL_GetPrefPath`), or
    /// the working directory when the system names none.
    [[nodiscard]] static std::string Directory();
    [[nodiscard]] static std::string FilePath();

    /// The store, opened (and read) on first use.
    [[nodiscard]] static PrefsStore& Store();

    static void SetInt(std::string_view aKey, int aValue) { Store().SetInt(aKey, aValue); }
    static void SetFloat(std::string_view aKey, float aValue) { Store().SetFloat(aKey, aValue); }
    static void SetString(std::string_view aKey, std::string_view aValue) { Store().SetString(aKey, aValue); }
    [[nodiscard]] static int GetInt(std::string_view aKey, int aDefault = 0) { return Store().GetInt(aKey, aDefault); }
    [[nodiscard]] static float GetFloat(std::string_view aKey, float aDefault = 0.0f) { return Store().GetFloat(aKey, aDefault); }
    [[nodiscard]] static std::string GetString(std::string_view aKey, std::string_view aDefault = "") {
        return Store().GetString(aKey, aDefault);
    }
    [[nodiscard]] static bool HasKey(std::string_view aKey) { return Store().HasKey(aKey); }
    static void DeleteKey(std::string_view aKey) { Store().DeleteKey(aKey); }
    static void DeleteAll() { Store().DeleteAll(); }
    static bool Save() { return Store().Save(); }

    /// Saves the store if it was opened and changed (quit and pause); opens nothing.
    static bool SaveIfOpen();
    /// Saves and closes the store; the next use opens it again from its file.
    static void Close();
};

} // namespace Platform
