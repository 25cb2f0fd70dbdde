/*
 * Gathers triangles on the CPU and sends them to GL in as few draw calls as their state allows.
 * Draw() appends to the current run while its state matches, and otherwise flushes and starts a
 * new one. Flush() uploads the run, draws it once per usable shader pass and empties the lists.
 * Since materials, textures and blocks are read only at that point, a caller must flush before
 * destroying them or changing the bound target.
 */
#include "platform/render/DrawBatch.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include "platform/render/GraphicsDevice.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"

namespace Platform {
namespace {
const int kViewProjection = ShaderProperty::ToId("_ViewProjection");
const int kMainTex = ShaderProperty::ToId("_MainTex");
constexpr size_t kFirstVertexStorage = size_t{1} << 20; // about 43 000 vertices, several frames of the game's
constexpr size_t kFirstIndexStorage = size_t{1} << 19;
} // namespace

DrawBatch::DrawBatch() {
    // Remembers which device the GL names belong to; the destructor compares it.
    _deviceGeneration = GraphicsDevice::Generation();
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // The vertex array records this index buffer binding and, with each attribute pointer, the
    // vertex buffer bound at the time. Both must be bound after the vertex array and before the
    // pointers are set.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, X)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, U)));
    glEnableVertexAttribArray(2);
    // Normalised bytes: 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, R)));
    glBindVertexArray(0);
    _vertices.reserve(4096);
    _indices.reserve(6144);
}

DrawBatch::~DrawBatch() {
    // Names from an earlier device may have been reused by the current one, so deleting them could
    // destroy someone else's objects.
    if (GraphicsDevice::Current() == nullptr || GraphicsDevice::Generation() != _deviceGeneration)
        return;
    glDeleteBuffers(1, &_vbo);
    glDeleteBuffers(1, &_ibo);
    glDeleteVertexArrays(1, &_vao);
}

void DrawBatch::Begin(const ShaderMatrix& aViewProjection, const PropertyBlock* aGlobals) {
    // Triangles already queued belong to the previous matrix and globals, so they must go out
    // before either is replaced.
    Flush();
    _viewProjection = aViewProjection;
    _frameBlock.SetMatrix(kViewProjection, aViewProjection);
    _globals = aGlobals;
}

bool DrawBatch::SameRun(const Material& aMaterial, const Texture* aTexture, const PropertyBlock* aBlock) const {
    // Blocks are compared by address and version, so a block whose version has moved on starts a
    // new run. The null test must come before the call to Version().
    return _hasRun && _run.RunMaterial == &aMaterial && _run.RunTexture == aTexture && _run.Block == aBlock &&
           (aBlock == nullptr || aBlock->Version() == _run.BlockVersion) && _run.Clip == _clip;
}

void DrawBatch::Draw(const Material& aMaterial, const Texture* aMainTexture, const PropertyBlock* aBlock, std::span<const Vertex> aVertices,
                     std::span<const uint32_t> aIndices) {
    if (aMaterial.GetShader() == nullptr || aVertices.empty() || aIndices.empty())
        return;
    // A run is kept to 262144 vertices. A single larger call is not split: it starts a run of its
    // own.
    if (!SameRun(aMaterial, aMainTexture, aBlock) || _vertices.size() + aVertices.size() > 65536 * 4) {
        // Flush() reads _run and clears _hasRun, so it has to come before both are set.
        Flush();
        _run = Run{&aMaterial, aMainTexture, aBlock, aBlock != nullptr ? aBlock->Version() : 0, _clip};
        _hasRun = true;
    }
    // Taken before the insert, so it is the position of the first new vertex. A quad added after
    // four vertices turns 0, 1, 2, 0, 2, 3 into 4, 5, 6, 4, 6, 7.
    const auto base = static_cast<uint32_t>(_vertices.size());
    _vertices.insert(_vertices.end(), aVertices.begin(), aVertices.end());
    for (const uint32_t index : aIndices) {
        if (index < aVertices.size())
            _indices.push_back(base + index);
    }
}

void DrawBatch::DrawQuad(const Material& aMaterial, const Texture* aMainTexture, const PropertyBlock* aBlock, const Vertex (&aCorners)[4]) {
    static const uint32_t quad[6] = {0, 1, 2, 0, 2, 3};
    Draw(aMaterial, aMainTexture, aBlock, std::span<const Vertex>(aCorners, 4), std::span<const uint32_t>(quad, 6));
}

// Needs no flush: queued triangles keep the clip stored in their run, and the next Draw() sees the
// difference.
void DrawBatch::SetClip(std::optional<ClipRect> aClip) { _clip = aClip; }

void DrawBatch::Flush() {
    if (!_hasRun || _indices.empty()) {
        _vertices.clear();
        _indices.clear();
        _hasRun = false;
        return;
    }
    const Shader* shader = _run.RunMaterial->GetShader();
    if (_discarding) {
        _drawCalls += shader->PassCount(); // as many as a drawn flush counts
        _vertices.clear();
        _indices.clear();
        _hasRun = false;
        return;
    }
    _drawBlock.Clear();
    if (_run.RunTexture != nullptr)
        _drawBlock.SetTexture(kMainTex, _run.RunTexture);
    const size_t vertexBytes = _vertices.size() * sizeof(Vertex);
    const size_t indexBytes = _indices.size() * sizeof(uint32_t);
    // The index buffer binding is part of the vertex array's state, so the vertex array is bound
    // first.
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    // When either buffer is full, both restart together. The first flush finds zero capacity and
    // so makes 1 MiB for vertices and 512 KiB for indices; later capacities never shrink.
    if (_vertexUsed + vertexBytes > _vertexCapacity || _indexUsed + indexBytes > _indexCapacity) {
        _vertexCapacity = std::max({_vertexCapacity, vertexBytes, kFirstVertexStorage});
        _indexCapacity = std::max({_indexCapacity, indexBytes, kFirstIndexStorage});
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertexCapacity), nullptr, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indexCapacity), nullptr, GL_STREAM_DRAW);
        _vertexUsed = 0;
        _indexUsed = 0;
    }
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(_vertexUsed), static_cast<GLsizeiptr>(vertexBytes), _vertices.data());
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(_indexUsed), static_cast<GLsizeiptr>(indexBytes), _indices.data());
    // Indices count from the run's own first vertex, and this shifts them to where the run was
    // written. With 96 bytes used and 24 per vertex it is 4. The division is exact because only
    // whole vertices are written.
    const auto baseVertex = static_cast<GLint>(_vertexUsed / sizeof(Vertex));
    const auto* firstIndex =
        reinterpret_cast<const void*>(_indexUsed); // NOLINT(performance-no-int-to-ptr): an offset into the bound buffer
    _vertexUsed += vertexBytes;
    _indexUsed += indexBytes;
    if (_run.Clip) {
        glEnable(GL_SCISSOR_TEST);
        // GL rejects negative scissor sizes; zero is accepted and draws nothing.
        glScissor(_run.Clip->X, _run.Clip->Y, std::max(0, _run.Clip->Width), std::max(0, _run.Clip->Height));
    }
    for (int pass = 0; pass < shader->PassCount(); ++pass) {
        // Sources run from the most specific to the most general, with the globals last to fill in
        // what the others leave unset. A pass that cannot be used is neither drawn nor counted.
        if (!shader->Use(pass, {&_drawBlock, _run.Block, &_run.RunMaterial->Properties(), &_frameBlock, _globals}))
            continue;
        glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(_indices.size()), GL_UNSIGNED_INT, firstIndex, baseVertex);
        ++_drawCalls;
    }
    if (_run.Clip)
        glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    _vertices.clear();
    _indices.clear();
    _hasRun = false;
}

} // namespace Platform
