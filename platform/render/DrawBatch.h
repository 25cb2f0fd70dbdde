#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/render/PropertyBlock.h"

namespace Platform {

class Material;
class Texture;

/// One corner of a drawn triangle: world position, texture coordinate, colour.
struct Vertex {
    float X = 0, Y = 0, Z = 0;
    float U = 0, V = 0;
    uint8_t R = 255, G = 255, B = 255, A = 255;
};

/// A scissor rectangle in target pixels, measured from the bottom-left corner.
struct ClipRect {
    int X = 0, Y = 0, Width = 0, Height = 0;
    bool operator==(const ClipRect&) const = default;
};

/// Collects triangles and draws runs that share material, main texture, property block and
/// clip in one call. Everything queued is drawn by Flush, in the order it was queued.
class DrawBatch {
public:
    DrawBatch();
    ~DrawBatch();
    DrawBatch(const DrawBatch&) = delete; // owns GL buffers
    DrawBatch& operator=(const DrawBatch&) = delete;

    /// Starts a run of draws seen through aViewProjection; aGlobals (not owned, may be null)
    /// supplies values no material or block sets, such as the time.
    void Begin(const ShaderMatrix& aViewProjection, const PropertyBlock* aGlobals = nullptr);
    /// Queues triangles; aIndices index aVertices. The material, texture and block are not
    /// owned and must live until the next Flush.
    void Draw(const Material& aMaterial, const Texture* aMainTexture, const PropertyBlock* aBlock, std::span<const Vertex> aVertices,
              std::span<const uint32_t> aIndices);
    /// Queues a quad given bottom-left, bottom-right, top-right, top-left.
    void DrawQuad(const Material& aMaterial, const Texture* aMainTexture, const PropertyBlock* aBlock, const Vertex (&aCorners)[4]);
    void SetClip(std::optional<ClipRect> aClip);
    void Flush();
    /// While set, a flush works out and counts its draws as usual but sends nothing to the GPU
    /// (see GraphicsDevice::SetDrawsSkipped).
    void SetDiscarding(bool aDiscarding) { _discarding = aDiscarding; }

    [[nodiscard]] int DrawCallCount() const { return _drawCalls; } // since the last ResetStatistics
    void ResetStatistics() { _drawCalls = 0; }

private:
    struct Run {
        const Platform::Material* RunMaterial = nullptr;
        const Platform::Texture* RunTexture = nullptr;
        const PropertyBlock* Block = nullptr;
        uint64_t BlockVersion = 0;
        std::optional<ClipRect> Clip;
    };
    bool SameRun(const Material& aMaterial, const Texture* aTexture, const PropertyBlock* aBlock) const;

    std::vector<Vertex> _vertices;
    std::vector<uint32_t> _indices;
    Run _run;
    bool _hasRun = false;
    bool _discarding = false;
    std::optional<ClipRect> _clip;
    ShaderMatrix _viewProjection{};
    PropertyBlock _frameBlock; // _ViewProjection
    PropertyBlock _drawBlock;  // _MainTex of the run
    const PropertyBlock* _globals = nullptr;
    uint32_t _vao = 0, _vbo = 0, _ibo = 0;
    // Each flush writes its geometry after the previous flush's, into buffer storage made once
    // (and grown when a flush needs more); at the end it starts again at the front, on fresh
    // storage, so the draws still reading the old one are never waited for.
    size_t _vertexCapacity = 0, _indexCapacity = 0; // bytes
    size_t _vertexUsed = 0, _indexUsed = 0;         // bytes written since the storage was made
    uint64_t _deviceGeneration = 0;
    int _drawCalls = 0;
};

} // namespace Platform
