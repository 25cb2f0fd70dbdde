/*
 * Maps a LutId to a strip texture and hands it to the post-processing component of the same scene
 * object. OnWake looks the component up once; Set and the PostProcessing() accessor depend on that
 * cached pointer.
 */
#include "game/core/feedback/LutManager.h"

#include "framework/log/K.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneObject.h"

PLATFORM_REGISTER_TYPE(Vexmire::LutManager)

namespace Vexmire {

void LutManager::LutItem::Describe(Platform::TypeBuilder<LutItem>& aType) {
    aType.Field("lutId", &LutItem::lutId).Serialized();
    aType.Field("texture", &LutItem::texture).Serialized();
}

void LutManager::Describe(Platform::TypeBuilder<LutManager>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("items", &LutManager::items).Serialized();
}

void LutManager::OnWake() {
    _postProcessing = GetSceneObject().GetComponent<Platform::PostProcessing>();
    if (_postProcessing == nullptr) {
        Kelmont::K::Warning("Object `" + GetName() + "` has no PostProcessing; colour grading is off.", "LutManager", this);
    }
}

LutManager& LutManager::Set(LutId aId) {
    // A request made before OnWake is not remembered, so the strip has to be asked for again
    // afterwards.
    if (_postProcessing == nullptr)
        return *this;
    for (const LutItem& item : items) {
        if (item.lutId == aId) {
            _postProcessing->SetLookupTexture(item.texture);
            // Stopping here makes the first of several rows with the same id win.
            break;
        }
    }
    return *this;
}

} // namespace Vexmire
