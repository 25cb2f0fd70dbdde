/*
 * Strips the sprite renderer from its object on wake; an object without one is left unchanged.
 */
#include "game/player/combat/Ground.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

PLATFORM_REGISTER_TYPE(Vexmire::Ground)

namespace Vexmire {

void Ground::OnWake() {
    if (auto* renderer = GetComponent<Platform::SpriteRenderer>())
        Platform::Destroy(renderer);
}

} // namespace Vexmire
