/*
 * Copies a texture into a render target through a shader, or fills a target with one colour. Both
 * first flush the device's batch, because its queued triangles are meant for the target bound
 * until now. Both leave aTarget bound after drawing.
 */
#include "platform/render/Graphics.h"

#include <epoxy/gl.h>

#include "platform/render/GraphicsDevice.h"
#include "platform/render/Material.h"

namespace Platform::Graphics {
namespace {
const int kMainTex = ShaderProperty::ToId("_MainTex");
} // namespace

bool Blit(const Texture& aSource, RenderTarget& aTarget, const Material* aMaterial, int aPass) {
    GraphicsDevice* device = GraphicsDevice::Current();
    if (device == nullptr)
        return false;
    device->Batch().Flush();
    // A material without a shader makes the call fail; the plain copy shader is used only when no
    // material is given.
    const Shader* shader = aMaterial != nullptr ? aMaterial->GetShader() : Shader::Find("Hidden/Blit");
    if (shader == nullptr)
        return false;
    if (&aSource == &aTarget.ColorTexture())
        return false;                  // a target cannot read itself
    thread_local PropertyBlock source; // kept: a steady frame's passes allocate nothing
    source.Clear();
    source.SetTexture(kMainTex, &aSource);
    aTarget.Bind();
    // A negative pass runs them all, so three passes give 0 to 2, while aPass = 1 runs just that
    // one.
    const int first = aPass < 0 ? 0 : aPass;
    const int last = aPass < 0 ? shader->PassCount() - 1 : aPass;
    bool drawn = false;
    for (int pass = first; pass <= last; ++pass) {
        if (!shader->Use(pass, {&source, aMaterial != nullptr ? &aMaterial->Properties() : nullptr}))
            continue;
        device->DrawFullScreenTriangle();
        drawn = true;
    }
    // True once at least one pass was drawn, even if others were passed over.
    return drawn;
}

void Clear(RenderTarget& aTarget, float aR, float aG, float aB, float aA) {
    if (GraphicsDevice* device = GraphicsDevice::Current()) {
        device->Batch().Flush();
        // Tested after the flush, so the batch is emptied even when the clear is skipped.
        if (device->DrawsSkipped())
            return;
    }
    aTarget.Bind();
    glClearColor(aR, aG, aB, aA);
    glClear(GL_COLOR_BUFFER_BIT);
}

} // namespace Platform::Graphics
