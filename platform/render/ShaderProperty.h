#pragma once
#include <string>
#include <string_view>

namespace Platform {

/// Shader properties are set by id: the same name always gives the same id in a run.
namespace ShaderProperty {

/// The id of a property name ("_MainTex", "_TimeX" …); ids start at 1, 0 is never a property.
[[nodiscard]] int ToId(std::string_view aName);
/// The name an id was made from, or empty for an unknown id.
[[nodiscard]] const std::string& NameOf(int aId);

} // namespace ShaderProperty
} // namespace Platform
