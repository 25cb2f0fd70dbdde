#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/PropertyBlock.h"

namespace Platform {

enum class BlendMode { Alpha = 0, Additive = 1, Opaque = 2, Multiply = 3 };

/// The GLSL of one pass. Vertex inputs: `a_Position` (vec3), `a_TexCoord` (vec2), `a_Color` (vec4).
struct ShaderPassSource {
    std::string Vertex;
    std::string Fragment;
    BlendMode Blend = BlendMode::Alpha;
};

/// What a named shader is made of: its passes and the values its properties start with.
struct ShaderSource {
    std::vector<ShaderPassSource> Passes;
    std::vector<std::pair<std::string, ShaderVector>> Defaults; // floats take the first component
};

/// Builds the source of one named shader; called once per graphics device, on first use.
using ShaderFactory = std::function<ShaderSource()>;

/// The named shaders the game may ask for. Registration is global and lasts for the run; the
/// engine's own shaders are registered before the first lookup, the layers above register theirs
/// (the framework's screen and sprite filters) from their own sources.
namespace ShaderLibrary {
void Register(const std::string& aName, ShaderFactory aFactory);
[[nodiscard]] bool IsRegistered(std::string_view aName);
[[nodiscard]] std::vector<std::string> Names();
[[nodiscard]] const ShaderFactory* FindFactory(std::string_view aName);

/// The vertex stage shared by sprites, meshes, lines and text: world position through
/// `_ViewProjection`, texture coordinate, vertex colour.
[[nodiscard]] const std::string& SpriteVertex();
/// The vertex stage of full-screen passes: `v_TexCoord` covers the source from (0,0) to (1,1).
[[nodiscard]] const std::string& BlitVertex();
/// What the fragment stage of a sprite pass starts with: the GLSL version, `v_TexCoord`,
/// `v_Color` in and `o_Color` out.
[[nodiscard]] const std::string& SpriteFragmentHeader();
/// What the fragment stage of a full-screen pass starts with: the GLSL version, `v_TexCoord` in,
/// `o_Color` out, the source as `_MainTex` with its `_MainTex_TexelSize`.
[[nodiscard]] const std::string& ScreenFragmentHeader();
/// GLSL of `vec3 SampleLut(vec3)`: a colour through the 3D table `_LutTex`, trilinear with exact
/// texel fetches, so an identity table returns every 8-bit colour unchanged.
[[nodiscard]] const std::string& LutFunction();
/// A one-pass sprite shader whose fragment stage is the sprite header followed by aBody.
[[nodiscard]] ShaderSource Sprite(const std::string& aBody, BlendMode aBlend = BlendMode::Alpha,
                                  std::vector<std::pair<std::string, ShaderVector>> aDefaults = {});
/// A one-pass opaque full-screen shader whose fragment stage is the screen header followed by aBody.
[[nodiscard]] ShaderSource Screen(const std::string& aBody, std::vector<std::pair<std::string, ShaderVector>> aDefaults = {});
} // namespace ShaderLibrary

/// A compiled named shader on the current graphics device. Found with `Find`; owned by the
/// device, valid while it is open.
class Shader : public Object {
public:
    /// The shader registered under aName, compiled on first use; none for an unknown name or
    /// GLSL that does not compile (with a warning naming the shader).
    [[nodiscard]] static Shader* Find(std::string_view aName);

    /// The id of a property name, as materials take it (ShaderProperty::ToId).
    [[nodiscard]] static int PropertyToId(std::string_view aName) { return ShaderProperty::ToId(aName); }

    Shader(std::string aName, const ShaderSource& aSource);
    ~Shader() override;
    Shader(const Shader&) = delete; // owns GL programs
    Shader& operator=(const Shader&) = delete;

    [[nodiscard]] int PassCount() const { return static_cast<int>(_passes.size()); }
    [[nodiscard]] bool IsValid() const { return !_passes.empty(); }
    [[nodiscard]] BlendMode PassBlend(int aPass) const;
    [[nodiscard]] bool HasProperty(int aId) const;

    /// Binds pass aPass and sets every uniform from the first block holding it (blocks in order
    /// of precedence; null entries are skipped), else from the shader's defaults, else zero.
    /// Blending follows the pass unless aBlend overrides it.
    bool Use(int aPass, std::initializer_list<const PropertyBlock*> aBlocks) const;

private:
    enum class UniformKind { Value, ScaleOffset, TexelSize };
    struct Uniform {
        int PropertyId = 0;
        int Location = -1;
        uint32_t Type = 0;
        UniformKind Kind = UniformKind::Value;
        int Unit = -1; // texture unit of a sampler
    };
    struct Pass {
        uint32_t Program = 0;
        BlendMode Blend = BlendMode::Alpha;
        std::vector<Uniform> Uniforms;
    };
    bool Compile(const ShaderPassSource& aSource, Pass& aPass);

    std::vector<Pass> _passes;
    PropertyBlock _defaults;
    uint64_t _deviceGeneration = 0;
};

} // namespace Platform
