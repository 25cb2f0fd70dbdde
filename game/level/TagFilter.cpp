/*
 * Decides by tag whether a collider counts. With the check on, a collider without an object is
 * refused, and an empty aTags accepts nothing.
 */
#include "game/level/TagFilter.h"

#include <algorithm>

#include "platform/physics/Physics2D.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

bool IsAcceptedBody(const Platform::Collider2D& aOther, bool aCheckForTag, const std::vector<std::string>& aTags) {
    if (!aCheckForTag)
        return true;
    const Platform::SceneObject* object = Platform::Physics2D::ObjectOf(&aOther);
    return object != nullptr && std::find(aTags.begin(), aTags.end(), object->GetTag()) != aTags.end();
}

} // namespace Vexmire
