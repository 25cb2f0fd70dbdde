#pragma once
#include <string>
#include <vector>

namespace Platform {
class Collider2D;
}

namespace Vexmire {

/// Whether a collider counts for an area that checks tags: any collider when aCheckForTag is
/// clear, else one whose object's tag is one of aTags.
[[nodiscard]] bool IsAcceptedBody(const Platform::Collider2D& aOther, bool aCheckForTag, const std::vector<std::string>& aTags);

} // namespace Vexmire
