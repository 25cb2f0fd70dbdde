/*
 * Registers the engine's shaders by name, each as a function that assembles its source on request.
 * Sprite and Screen put a shared header before a fragment body and pair it with the matching
 * vertex stage and blend mode. Sprite-type shaders here share one body and differ in blending,
 * while the screen passes read _MainTex and write opaquely. RegisterBuiltinShaders is the entry
 * point and does its work once.
 */
#include "platform/render/BuiltinShaders.h"

#include <string>

#include "platform/render/Shader.h"

namespace Platform {
namespace {

// The #version directive must come first in GLSL, so bodies are appended to these headers and must
// not carry their own. This one leaves _MainTex to the body; the blit header below already
// declares it.
const char* kHeader = "#version 330 core\nin vec2 v_TexCoord;\nin vec4 v_Color;\nout vec4 o_Color;\n";
const char* kBlitHeader = "#version 330 core\nin vec2 v_TexCoord;\nout vec4 o_Color;\nuniform sampler2D _MainTex;\n"
                          "uniform vec4 _MainTex_TexelSize;\n";

// Trilinear lookup done by hand with exact texel fetches, so an identity table returns every
// 8-bit colour unchanged (hardware filtering may round the weights).
const char* kLutFunction = R"(
uniform sampler3D _LutTex;
vec3 SampleLut(vec3 aColor) {
    int n = textureSize(_LutTex, 0).x;
    if (n < 2) return aColor;
    vec3 p = clamp(aColor, 0.0, 1.0) * float(n - 1);
    ivec3 a = ivec3(floor(p));
    ivec3 b = min(a + 1, ivec3(n - 1));
    vec3 f = p - vec3(a);
    vec3 c000 = texelFetch(_LutTex, ivec3(a.x, a.y, a.z), 0).rgb;
    vec3 c100 = texelFetch(_LutTex, ivec3(b.x, a.y, a.z), 0).rgb;
    vec3 c010 = texelFetch(_LutTex, ivec3(a.x, b.y, a.z), 0).rgb;
    vec3 c110 = texelFetch(_LutTex, ivec3(b.x, b.y, a.z), 0).rgb;
    vec3 c001 = texelFetch(_LutTex, ivec3(a.x, a.y, b.z), 0).rgb;
    vec3 c101 = texelFetch(_LutTex, ivec3(b.x, a.y, b.z), 0).rgb;
    vec3 c011 = texelFetch(_LutTex, ivec3(a.x, b.y, b.z), 0).rgb;
    vec3 c111 = texelFetch(_LutTex, ivec3(b.x, b.y, b.z), 0).rgb;
    vec3 x0 = mix(mix(c000, c100, f.x), mix(c010, c110, f.x), f.y);
    vec3 x1 = mix(mix(c001, c101, f.x), mix(c011, c111, f.x), f.y);
    return mix(x0, x1, f.z);
}
)";

using ShaderLibrary::Screen;
using ShaderLibrary::Sprite;

void RegisterEngineShaders() {
    const std::string sprite = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
void main() { o_Color = texture(_MainTex, v_TexCoord) * v_Color * _Color; }
)";
    // The lambdas capture the body by value, because the local string is gone once this function
    // returns. A white _Color default leaves texture times vertex colour unchanged.
    ShaderLibrary::Register("Sprites/Default", [sprite] { return Sprite(sprite, BlendMode::Alpha, {{"_Color", {1, 1, 1, 1}}}); });
    ShaderLibrary::Register("UI/Default", [sprite] { return Sprite(sprite, BlendMode::Alpha, {{"_Color", {1, 1, 1, 1}}}); });
    ShaderLibrary::Register("Unlit/Texture", [sprite] { return Sprite(sprite, BlendMode::Alpha, {{"_Color", {1, 1, 1, 1}}}); });
    ShaderLibrary::Register("Particles/Additive", [sprite] { return Sprite(sprite, BlendMode::Additive, {{"_Color", {1, 1, 1, 1}}}); });
    ShaderLibrary::Register("Sprites/Multiply", [sprite] { return Sprite(sprite, BlendMode::Multiply, {{"_Color", {1, 1, 1, 1}}}); });
    ShaderLibrary::Register("Hidden/Blit", [] { return Screen("void main() { o_Color = texture(_MainTex, v_TexCoord); }\n"); });
    // The camera's post-processing values, one pass each so a pass pays only for what it does
    // (a software rasteriser runs both sides of a branch): blur, colour lookup, vignette.
    ShaderLibrary::Register("Hidden/PostBlur", [] {
        // A 3x3 blur weighting the centre 4, the sides 2 and the corners 1. These add up to 4 + 8
        // + 4 = 16, so dividing by 16 keeps the brightness. _BlurAmount spreads the samples in
        // texels; at 0 all nine reads coincide and the image is unchanged.
        return Screen(R"(
uniform float _BlurAmount;
void main() {
    vec2 step = _MainTex_TexelSize.xy * _BlurAmount;
    vec4 sum = texture(_MainTex, v_TexCoord) * 4.0;
    sum += (texture(_MainTex, v_TexCoord + vec2(step.x, 0.0)) + texture(_MainTex, v_TexCoord - vec2(step.x, 0.0))
          + texture(_MainTex, v_TexCoord + vec2(0.0, step.y)) + texture(_MainTex, v_TexCoord - vec2(0.0, step.y))) * 2.0;
    sum += texture(_MainTex, v_TexCoord + step) + texture(_MainTex, v_TexCoord - step)
         + texture(_MainTex, v_TexCoord + vec2(step.x, -step.y)) + texture(_MainTex, v_TexCoord + vec2(-step.x, step.y));
    o_Color = sum / 16.0;
}
)");
    });
    ShaderLibrary::Register("Hidden/PostLookup", [] {
        // SampleLut has to be declared before main uses it, so the function text goes first.
        // _LutAmount blends from the original colour at 0 to the looked-up one at 1, and alpha is
        // kept.
        return Screen(ShaderLibrary::LutFunction() + R"(
uniform float _LutAmount;
void main() {
    vec4 color = texture(_MainTex, v_TexCoord);
    o_Color = vec4(mix(color.rgb, SampleLut(color.rgb), clamp(_LutAmount, 0.0, 1.0)), color.a);
}
)");
    });
    ShaderLibrary::Register("Hidden/PostVignette", [] {
        // The alpha of _VignetteColor is the strength. An edge's middle lies at 1 / 1.414 = 0.707,
        // below the 0.75 where darkening starts; a distance of 0.875 gives half strength.
        return Screen(R"(
uniform vec4 _VignetteColor;
void main() {
    vec4 color = texture(_MainTex, v_TexCoord);
    // 0 at the middle of each edge and inwards, 1 in the very corners.
    float d = length((v_TexCoord - 0.5) * 2.0) / 1.41421356;
    float k = smoothstep(0.75, 1.0, d) * _VignetteColor.a;
    o_Color = vec4(mix(color.rgb, _VignetteColor.rgb, k), color.a);
}
)");
    });
}

} // namespace

namespace ShaderLibrary {

const std::string& SpriteFragmentHeader() {
    static const std::string text = kHeader;
    return text;
}

const std::string& ScreenFragmentHeader() {
    static const std::string text = kBlitHeader;
    return text;
}

// Source of SampleLut, which blends the eight table entries around a colour. With 16 entries per
// side, 0.5 maps to 7.5 and mixes entries 7 and 8 equally; at 1.0 the upper index is held at 15,
// inside the table. A table with fewer than 2 entries returns the colour unchanged.
const std::string& LutFunction() {
    static const std::string text = kLutFunction;
    return text;
}

// The body can use v_TexCoord and v_Color, but must declare its own uniforms, _MainTex included.
ShaderSource Sprite(const std::string& aBody, BlendMode aBlend, std::vector<std::pair<std::string, ShaderVector>> aDefaults) {
    return ShaderSource{{ShaderPassSource{SpriteVertex(), SpriteFragmentHeader() + aBody, aBlend}}, std::move(aDefaults)};
}

// Opaque blending makes the pass overwrite its target. The body must not declare _MainTex or
// _MainTex_TexelSize again.
ShaderSource Screen(const std::string& aBody, std::vector<std::pair<std::string, ShaderVector>> aDefaults) {
    return ShaderSource{{ShaderPassSource{BlitVertex(), ScreenFragmentHeader() + aBody, BlendMode::Opaque}}, std::move(aDefaults)};
}

} // namespace ShaderLibrary

void RegisterBuiltinShaders() {
    // Makes repeated calls harmless: later ones return before registering anything.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterEngineShaders();
}

} // namespace Platform
