#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

/// The project's sorting layers, drawn in list order (the first at the back). "Default" is
/// always present. Configured once from the project settings; tests may configure their own.
namespace SortingLayers {

/// Replaces the list; "Default" is put first when the list lacks it.
void Configure(std::vector<std::string> aNames);
[[nodiscard]] const std::vector<std::string>& Names();
/// The layer's place in the draw order; an unknown name warns once and draws as "Default".
[[nodiscard]] int IndexOf(std::string_view aName);
[[nodiscard]] bool Exists(std::string_view aName);

} // namespace SortingLayers
} // namespace Platform
