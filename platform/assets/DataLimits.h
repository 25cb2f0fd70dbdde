#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include <nlohmann/json_fwd.hpp>

namespace Platform {

/// The bounds every designer-data reader holds a file to, so that no file, however broken,
/// can exhaust the stack or the memory of a check or a run.
struct DataLimits {
    /// Arrays and objects nested deeper than this refuse the whole document.
    static constexpr int kMaxDepth = 64;
    /// The most objects a pool may make up front, and the most it may grow by at once.
    static constexpr int64_t kMaxPoolSize = 100000;
    /// The most particles a system may hold, or emit in one burst.
    static constexpr int64_t kMaxParticles = 100000;
    /// The longest text or array a data file may give one field.
    static constexpr size_t kMaxLength = 1u << 20;
    /// The characters a warning shows of a value it quotes.
    static constexpr size_t kPreviewLength = 40;

    /// A whole-number field of T that data may set only within [aMin, aMax]: a value outside is
    /// clamped with a warning naming the file and the field (in a run and in `--check-data`).
    template <typename T>
    static void LimitField(const std::string& aField, int64_t aMin, int64_t aMax) {
        LimitField(std::type_index(typeid(T)), aField, aMin, aMax);
    }
    static void LimitField(std::type_index aType, const std::string& aField, int64_t aMin, int64_t aMax);
    struct Range {
        int64_t min = 0;
        int64_t max = 0;
    };
    /// The range set for a field of aType; none when it has no limit.
    [[nodiscard]] static std::optional<Range> FieldLimit(std::type_index aType, const std::string& aField);

    /// How deeply aValue nests (a scalar is 0, [] and [1] are 1); counted without recursion.
    /// Stops counting at aStopAt.
    [[nodiscard]] static int Depth(const nlohmann::json& aValue, int aStopAt = INT32_MAX);
    /// "nests N levels deep, more than the 64 allowed" when aDocument is too deep, else empty.
    [[nodiscard]] static std::string DepthProblem(const nlohmann::json& aDocument);
    /// A short JSON preview of aValue, at most kPreviewLength characters ("..." ending a longer
    /// one), made without recursion and without writing out more than it shows.
    [[nodiscard]] static std::string Preview(const nlohmann::json& aValue);
    /// Parses aText; none after a warning "[aSender] `aFile` ..." when it is not JSON or nests
    /// deeper than kMaxDepth (the warning names the depth).
    [[nodiscard]] static std::optional<nlohmann::json> Parse(std::string_view aSender, const std::string& aFile, std::string_view aText);
};

/// aText for a log line: control characters and DEL become \n, \t, \r or \xNN, so outside input
/// quoted in a message can never move the cursor, ring, or recolour the terminal.
[[nodiscard]] std::string EscapeForLog(std::string_view aText);

} // namespace Platform
