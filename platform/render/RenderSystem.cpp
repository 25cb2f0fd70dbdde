/*
 * Runs the rendering side of a frame from one shared state. Render orders the cameras and, for
 * each, fills the queue from renderers, content providers and debug lines, then submits it to the
 * batch; a camera with effects draws into a temporary target that RunEffects carries back to the
 * real one. Along the way it notes which renderers queued something, and UpdateVisibility later
 * turns that list into visibility changes, so it belongs after Render. AdvanceEffects moves
 * particles and trails on separately.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/DebugDrawQueue.h"
#include "platform/render/Graphics.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/LineGeometry.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/Renderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/SceneObject.h"

#include <epoxy/gl.h>

namespace Platform::RenderSystem {
namespace {

struct State {
    std::map<int, ContentProvider> providers;
    int nextId = 1;
    RenderQueue queue;
    int drawCalls = 0;
    std::vector<Renderer*> seen; // drawn by the last Render, sorted once it is over
    // Scratch kept between frames, so that a steady frame allocates nothing.
    std::vector<Camera*> cameras;
    std::vector<ImageEffect*> effects;
    std::vector<ParticleSystem*> systems;
    std::vector<TrailRenderer*> trails;
    std::vector<Renderer*> renderers;
    PropertyBlock globals;
    Material debugMaterial;
    uint64_t debugGeneration = 0;
};

State& Get() {
    static State state;
    return state;
}

const int kTime = ShaderProperty::ToId("_Time");
const int kScreenParams = ShaderProperty::ToId("_ScreenParams");

// glClear ignores the viewport but obeys the scissor, so the scissor keeps the clear inside this
// camera's rectangle. Other clear flags leave the target's contents in place. The alpha written is
// 1, whatever the background colour says.
void ClearViewport(const Camera& aCamera, const Rect& aPixels) {
    if (aCamera.clearFlags != CameraClearFlags::SolidColor || GraphicsDevice::Current()->DrawsSkipped())
        return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<int>(aPixels.x), static_cast<int>(aPixels.y), static_cast<int>(aPixels.width), static_cast<int>(aPixels.height));
    const Color& c = aCamera.backgroundColor;
    glClearColor(c.r, c.g, c.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

void DrawDebugLines(const Camera& aCamera, RenderQueue& aQueue, double aNow) {
    State& state = Get();
    DebugDrawQueue& debug = DebugDrawQueue::Instance();
    if (debug.Lines().empty())
        return;
    // The material is tied to the device generation it was made under, so a new device gets a new
    // one. A missing shader is looked up again on the next call that has lines to draw.
    if (state.debugGeneration != GraphicsDevice::Generation() || state.debugMaterial.GetShader() == nullptr) {
        state.debugMaterial = Material(Shader::Find("Sprites/Default"));
        state.debugGeneration = GraphicsDevice::Generation();
    }
    // Above everything the camera drew.
    Geometry2D& geometry = aQueue.Add(SortKey{1 << 30, 0, 0}, state.debugMaterial, nullptr);
    for (DebugLine& line : debug.Lines()) {
        const Vec3 points[] = {line.From, line.To};
        BuildLineStrip(geometry, points, LineStyle{debug.Width, debug.Width, line.Colour, line.Colour});
        // A line's time starts when it is first drawn, not when it was queued: one with a duration
        // of 2 first drawn at 10 gets Until 12. Drawn keeps later frames from extending it.
        if (!line.Drawn) {
            line.Drawn = true;
            line.Until = aNow + line.Duration;
        }
    }
    (void)aCamera;
}

// 1. Clear, 2. queue the renderers the camera sees and the providers' draws, 3. sort and draw.
void DrawCamera(Camera& aCamera, RenderTarget& aTarget, const PropertyBlock& aGlobals, std::vector<Renderer*>& aSeen, bool aDebug,
                double aNow) {
    State& state = Get();
    const CameraProjection projection = aCamera.Projection();
    const Rect pixels = projection.PixelRect();
    aTarget.Bind();
    ClearViewport(aCamera, pixels);
    // Bind has just set the viewport to the whole target, so the camera's own rectangle has to
    // come after it.
    glViewport(static_cast<int>(pixels.x), static_cast<int>(pixels.y), static_cast<int>(pixels.width), static_cast<int>(pixels.height));
    DrawBatch& batch = GraphicsDevice::Current()->Batch();
    const Mat4 viewProjection = projection.ViewProjection();
    ShaderMatrix matrix;
    std::copy(viewProjection.m.begin(), viewProjection.m.end(), matrix.begin());
    batch.Begin(matrix, &aGlobals);
    state.queue.Clear();
    // This walks the live list, so Collect must not switch a renderer on or off.
    for (Renderer* renderer : Renderer::AllRenderers()) {
        if (!aCamera.cullingMask.Contains(renderer->GetSceneObject().GetLayer()))
            continue;
        // A renderer counts as seen only if it queued something; one that passes the culling mask
        // but adds nothing is left out.
        const size_t before = state.queue.Size();
        renderer->Collect(aCamera, state.queue);
        if (state.queue.Size() > before)
            aSeen.push_back(renderer);
    }
    // Coming after the renderers gives these draws higher sequence numbers, so among ungrouped
    // items with equal keys they land on top. Providers run in ascending order of id.
    for (const auto& [id, provider] : state.providers)
        provider(aCamera, state.queue);
    if (aDebug)
        DrawDebugLines(aCamera, state.queue, aNow);
    state.queue.Submit();
    // Whatever the batch still holds belongs to this target and matrix, so it goes out before the
    // next camera changes them.
    batch.Flush();
}

// Runs the image effects, then the post-processing values, each from one temporary target
// into the next; the last result goes back into the camera's target.
void RunEffects(Camera& aCamera, RenderTarget& aTarget, RenderTarget* aDrawn) {
    GraphicsDevice& device = *GraphicsDevice::Current();
    std::vector<ImageEffect*>& effects = Get().effects;
    effects.clear();
    PostProcessing* post = nullptr;
    for (const auto& component : aCamera.GetSceneObject().Components()) {
        auto* effect = dynamic_cast<ImageEffect*>(component.get());
        if (effect == nullptr || !effect->IsActiveAndEnabled())
            continue;
        // Post-processing is held back and appended after the loop, so it runs after the other
        // effects wherever it sits among the components. Only the first enabled one is used.
        if (auto* values = dynamic_cast<PostProcessing*>(effect)) {
            if (post == nullptr)
                post = values;
            continue;
        }
        effects.push_back(effect);
    }
    if (post != nullptr && post->IsActive())
        effects.push_back(post);
    // With two effects the picture goes from aDrawn to a temporary target, then to aTarget. Each
    // source is released once it has been read; aTarget is only ever a destination here, so it is
    // not released.
    RenderTarget* source = aDrawn;
    for (size_t i = 0; i < effects.size(); ++i) {
        // The last effect writes straight into the camera's target.
        const bool last = i + 1 == effects.size();
        RenderTarget* destination = last ? &aTarget : device.GetTemporary(aTarget.Width(), aTarget.Height());
        effects[i]->OnRenderImage(*source, *destination);
        // Draws still queued by the effect may read from source, so they must be flushed before it
        // is released for reuse.
        device.Batch().Flush();
        device.ReleaseTemporary(source);
        source = destination;
    }
    // HasEffects said yes before the camera drew, but an effect may have been switched off since.
    // The picture still has to reach the target, and the temporary still has to be given back.
    if (effects.empty()) {
        Graphics::Blit(source->ColorTexture(), aTarget);
        device.ReleaseTemporary(source);
    }
}

// Decides whether a camera needs the detour through a temporary target. An enabled PostProcessing
// whose values are inactive does not count, which spares the extra target and copy.
bool HasEffects(const Camera& aCamera) {
    for (const auto& component : aCamera.GetSceneObject().Components()) {
        const auto* effect = dynamic_cast<const ImageEffect*>(component.get());
        if (effect == nullptr || !effect->IsActiveAndEnabled())
            continue;
        if (const auto* values = dynamic_cast<const PostProcessing*>(effect); values != nullptr && !values->IsActive())
            continue;
        return true;
    }
    return false;
}

} // namespace

int AddContentProvider(ContentProvider aProvider) {
    State& state = Get();
    // Ids start at 1 and only go up, so the id of a removed provider is not given to another, and
    // the map keeps providers in the order they were added.
    const int id = state.nextId++;
    state.providers.emplace(id, std::move(aProvider));
    return id;
}

void RemoveContentProvider(int aId) { Get().providers.erase(aId); }

void AdvanceEffects(float aDeltaTime, double aNow) {
    // Copies: a callback may switch systems off while the list is walked.
    std::vector<ParticleSystem*>& systems = Get().systems;
    systems.assign(ParticleSystem::AllSystems().begin(), ParticleSystem::AllSystems().end());
    for (ParticleSystem* system : systems)
        system->Simulate(aDeltaTime);
    std::vector<TrailRenderer*>& trails = Get().trails;
    trails.assign(TrailRenderer::AllTrails().begin(), TrailRenderer::AllTrails().end());
    // Trails take the absolute time, while the particle systems above take the step.
    for (TrailRenderer* trail : trails)
        trail->Advance(static_cast<float>(aNow));
}

void Render(GraphicsDevice& aDevice, double aNow) {
    State& state = Get();
    DrawBatch& batch = aDevice.Batch();
    // Reset once for the whole frame, so the count read at the end covers every camera.
    batch.ResetStatistics();
    std::vector<Camera*>& cameras = state.cameras;
    cameras.assign(Camera::AllCameras().begin(), Camera::AllCameras().end());
    // By depth, cameras of equal depth in their order: an insertion sort, stable and without the
    // buffer a stable sort takes, over the few cameras there are.
    for (size_t i = 1; i < cameras.size(); ++i) {
        // The strict comparison keeps equal depths in place: depths 0, 2, 1 become 0, 1, 2 by one
        // swap.
        for (size_t j = i; j > 0 && cameras[j]->depth < cameras[j - 1]->depth; --j)
            std::swap(cameras[j], cameras[j - 1]);
    }
    if (cameras.empty())
        Graphics::Clear(aDevice.Frame(), 0, 0, 0, 1);
    PropertyBlock& globals = state.globals;
    globals.Clear();
    const auto t = static_cast<float>(aNow);
    // At 20 seconds this is {1, 20, 40, 60}.
    globals.SetVector(kTime, {t / 20.0f, t, t * 2.0f, t * 3.0f});
    globals.SetVector(kScreenParams, {static_cast<float>(aDevice.FrameWidth()), static_cast<float>(aDevice.FrameHeight()), 0, 0});
    // Debug lines go over one camera only: the main one, or without it the one of lowest depth.
    Camera* debugCamera = Camera::Main() != nullptr ? Camera::Main() : (cameras.empty() ? nullptr : cameras.front());
    std::vector<Renderer*>& seen = state.seen;
    seen.clear();
    for (Camera* camera : cameras) {
        RenderTarget& target = camera->targetTexture != nullptr ? *camera->targetTexture : aDevice.Frame();
        if (!HasEffects(*camera)) {
            DrawCamera(*camera, target, globals, seen, camera == debugCamera, aNow);
            continue;
        }
        // The effects see what lies under the camera too: start from a copy of the target, unless
        // the camera paints over all of it anyway.
        RenderTarget* drawn = aDevice.GetTemporary(target.Width(), target.Height());
        const Rect pixels = camera->Projection().PixelRect();
        // On a 1280x720 target, a solid-colour camera with the rectangle 0, 0, 1280, 720 skips the
        // copy. One covering only the left half needs it, or the other half would show whatever
        // the temporary target held before.
        const bool coversAll = camera->clearFlags == CameraClearFlags::SolidColor && pixels.x <= 0 && pixels.y <= 0 &&
                               pixels.width >= static_cast<float>(target.Width()) && pixels.height >= static_cast<float>(target.Height());
        if (!coversAll)
            Graphics::Blit(target.ColorTexture(), *drawn);
        DrawCamera(*camera, *drawn, globals, seen, camera == debugCamera, aNow);
        RunEffects(*camera, target, drawn);
    }
    std::sort(seen.begin(), seen.end()); // a renderer seen by two cameras is in twice, which a search does not mind
    // Expiry waits until the cameras are done, because drawing is what sets a line's Until.
    DebugDrawQueue::Instance().Expire(aNow);
    state.drawCalls = batch.DrawCallCount();
}

void UpdateVisibility() {
    // Works on a copy because SetVisible calls into components, which may switch renderers on or
    // off.
    std::vector<Renderer*>& renderers = Get().renderers;
    renderers.assign(Renderer::AllRenderers().begin(), Renderer::AllRenderers().end());
    // The binary search relies on Render having sorted the list. Entries of seen are only compared
    // as addresses, not dereferenced.
    for (Renderer* renderer : renderers)
        renderer->SetVisible(std::binary_search(Get().seen.begin(), Get().seen.end(), renderer));
}

int LastDrawCalls() { return Get().drawCalls; }

} // namespace Platform::RenderSystem
