#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/TypeInfo.h"
#include "platform/core/Vec2.h"

namespace Kelmont::Tools {

/// The overlay's layout: which widgets are shown and where they were dragged (local positions
/// inside the overlay, UI units). Stored as a JSON object under "tools_save".
struct ToolsSave {
    int version = 0;
    bool consoleVisible = true;
    float consoleTransparency = 0.75f;
    bool fpsVisible = true;
    Platform::Vec2 fpsPosition;
    bool memoryVisible = true;
    Platform::Vec2 memoryPosition;
    bool cheatsVisible = true;
    Platform::Vec2 cheatsPosition;
    bool monitorVisible = true;
    Platform::Vec2 monitorPosition;

    static void Describe(Platform::TypeBuilder<ToolsSave>& aType);
};

/// Reads and writes the layout record, keeping one record per process: the first one read or the
/// last one written. The overlay changes that record in place and writes it back.
class ToolsSaveLoader {
public:
    static constexpr int Version = 0;
    static constexpr const char* SaveName = "tools_save";

    /// True with `Read(aSaveName)` when the store has the key; otherwise false with the cached
    /// record (a new one with the defaults when nothing is cached), and nothing is written.
    static bool TryRead(std::string_view aSaveName, std::shared_ptr<ToolsSave>& aSave);
    /// The cached record; the first call reads the stored text (a missing key or a broken text
    /// leaves the defaults of the fields it cannot fill) and caches the result.
    [[nodiscard]] static std::shared_ptr<ToolsSave> Read(std::string_view aSaveName);
    /// Caches aSave, sets its version to 0 and stores its JSON text under aSaveName (not flushed).
    static void Write(std::string_view aSaveName, const std::shared_ptr<ToolsSave>& aSave);
    /// Forgets the cached record (a fresh process).
    static void ResetCache();
};

} // namespace Kelmont::Tools
