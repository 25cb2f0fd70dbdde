#pragma once
#include <memory>
#include <string_view>

#include "platform/render/Texture.h"

namespace Kelmont::Filters {

/// A filter's texture by its resource name under "Textures/"; none after aMissingMessage (a
/// warning without sender) when it is missing or no 2D texture.
[[nodiscard]] std::shared_ptr<Platform::Texture2D> LoadFilterTexture(std::string_view aName, std::string_view aMissingMessage);

} // namespace Kelmont::Filters
