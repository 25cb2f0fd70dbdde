/*
 * Moves the overlay's layout between memory and the preference store as JSON text. Reading and
 * writing share one cached record, so code holding it sees the same object as later readers. The
 * store is consulted for text only while the cache is empty.
 */
#include "framework/tools/ToolsSave.h"

#include "framework/json/KelJSON.h"
#include "framework/log/K.h"
#include "platform/prefs/Prefs.h"

namespace Kelmont::Tools {

namespace {

// Returned by reference so that callers can replace or clear the pointer itself.
std::shared_ptr<ToolsSave>& Cached() {
    static std::shared_ptr<ToolsSave> cached;
    return cached;
}

} // namespace

// The first name is the member's, the second the key in the stored JSON. Changing a key cuts the
// field off from layouts already saved under the old one.
void ToolsSave::Describe(Platform::TypeBuilder<ToolsSave>& aType) {
    aType.Field("version", &ToolsSave::version).Json("version");
    aType.Field("consoleVisible", &ToolsSave::consoleVisible).Json("console_visible");
    aType.Field("consoleTransparency", &ToolsSave::consoleTransparency).Json("console_transparency");
    aType.Field("fpsVisible", &ToolsSave::fpsVisible).Json("fps_visible");
    aType.Field("fpsPosition", &ToolsSave::fpsPosition).Json("fps_position");
    aType.Field("memoryVisible", &ToolsSave::memoryVisible).Json("memory_visible");
    aType.Field("memoryPosition", &ToolsSave::memoryPosition).Json("memory_position");
    aType.Field("cheatsVisible", &ToolsSave::cheatsVisible).Json("cheats_visible");
    aType.Field("cheatsPosition", &ToolsSave::cheatsPosition).Json("cheats_position");
    aType.Field("monitorVisible", &ToolsSave::monitorVisible).Json("monitor_visible");
    aType.Field("monitorPosition", &ToolsSave::monitorPosition).Json("monitor_position");
}

bool ToolsSaveLoader::TryRead(std::string_view aSaveName, std::shared_ptr<ToolsSave>& aSave) {
    if (Platform::Prefs::HasKey(aSaveName)) {
        aSave = Read(aSaveName);
        return true;
    }
    // The default record is cached too, so changes made to it by the caller show up in a later
    // Read.
    if (!Cached())
        Cached() = std::make_shared<ToolsSave>();
    aSave = Cached();
    return false;
}

std::shared_ptr<ToolsSave> ToolsSaveLoader::Read(std::string_view aSaveName) {
    if (Cached())
        return Cached();
    auto save = std::make_shared<ToolsSave>();
    // Cached before parsing: an empty or broken text then also ends the reading, and the warning
    // is not repeated on each call. Deserialize below fills this same object.
    Cached() = save;
    const std::string text = Platform::Prefs::GetString(aSaveName, "");
    if (text.empty())
        return save;
    const KelJSONResult parsed = KelJSON::Parse(text);
    if (parsed.Failed() || !parsed.Root().IsObject()) {
        K::Warning("The layout under `" + std::string(aSaveName) + "` cannot be read; the overlay starts from the defaults.",
                   "[ToolsSaveLoader]");
        return save;
    }
    KelJSON::Deserialize(parsed.Root(), *save);
    return save;
}

void ToolsSaveLoader::Write(std::string_view aSaveName, const std::shared_ptr<ToolsSave>& aSave) {
    if (!aSave) {
        K::Warning("Write of no layout to `" + std::string(aSaveName) + "` skipped.", "[ToolsSaveLoader]");
        return;
    }
    // The caller's record itself becomes the cached one and gets the version; no copy is made. A
    // null record has returned above, leaving cache and store as they were.
    Cached() = aSave;
    aSave->version = Version;
    Platform::Prefs::SetString(aSaveName, KelJSON::Serialize(*aSave).ToString());
}

// Holders of the old record keep it alive, but it is no longer the one that Read returns.
void ToolsSaveLoader::ResetCache() { Cached().reset(); }

PLATFORM_REGISTER_TYPE(ToolsSave)

} // namespace Kelmont::Tools
