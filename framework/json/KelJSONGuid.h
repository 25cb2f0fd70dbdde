#pragma once
#include <string>

// The key an object gives a member added without one (used only inside framework/json).
namespace Kelmont::JsonGuid {

/// A new random GUID as 36 lower-case characters: 8-4-4-4-12 hex digits joined by hyphens.
[[nodiscard]] std::string NewText();

} // namespace Kelmont::JsonGuid
