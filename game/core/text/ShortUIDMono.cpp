/*
 * Draws a key from ShortUID, keeps it in a serialized field and puts the same text on the
 * clipboard, each call replacing the key held before.
 */
#include "game/core/text/ShortUIDMono.h"

#include "game/core/text/ShortUID.h"
#include "platform/device/Device.h"

namespace Vexmire {

void ShortUIDMono::GenerateUID() {
    newUID = ShortUID::GetUID();
    Platform::Device::SetClipboardText(newUID);
}

void ShortUIDMono::Describe(Platform::TypeBuilder<ShortUIDMono>& aType) {
    aType.Base<Platform::SceneComponent>().Name("ShortUIDMono");
    aType.Field("newUID", &ShortUIDMono::newUID).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::ShortUIDMono)
