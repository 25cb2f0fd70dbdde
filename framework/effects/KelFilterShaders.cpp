/*
 * Supplies the GLSL for the game's screen filters and two sprite effects, and registers them by
 * name with the shader library. A namespace-scope constant at the end calls the registration
 * during static initialisation, so the library's registry must be usable that early. Register
 * receives a function, so a shader's text is put together when the library calls that function.
 * Screen filters read the picture through _MainTex and write o_Color, while the sprite shaders
 * also multiply by the vertex colour and blend by alpha.
 */
#include "framework/effects/KelFilterShaders.h"

#include <string>

#include "platform/render/Shader.h"

namespace Kelmont {

using Platform::BlendMode;
using Platform::ShaderSource;
namespace ShaderLibrary = Platform::ShaderLibrary;

// May be called again after the automatic call at startup: the static flag turns later calls into
// no-ops, so no name is registered twice.
void RegisterFilterShaders() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // Mixes channels: _Green_R is the share of the source red in the output green. The defaults
    // form the identity, and a contrast of 0 is neutral because 1 is added to it. With _Red_C at
    // 0.5 a red of 0.8 becomes 0.3 * 1.5 + 0.5 = 0.95.
    ShaderLibrary::Register("Kelmont/AjustColorFull", [] {
        return ShaderLibrary::Screen(R"(
uniform float _TimeX;
uniform float _Red_R, _Red_G, _Red_B, _Red_C, _Green_R, _Green_G, _Green_B, _Green_C, _Blue_R, _Blue_G, _Blue_B, _Blue_C;
void main() {
    vec4 c = texture(_MainTex, v_TexCoord);
    vec3 mixed = vec3(dot(c.rgb, vec3(_Red_R, _Red_G, _Red_B)), dot(c.rgb, vec3(_Green_R, _Green_G, _Green_B)),
                      dot(c.rgb, vec3(_Blue_R, _Blue_G, _Blue_B)));
    vec3 contrast = vec3(_Red_C, _Green_C, _Blue_C);
    o_Color = vec4(clamp((mixed - 0.5) * (1.0 + contrast) + 0.5, 0.0, 1.0), c.a);
}
)",
                                     {{"_Red_R", {1, 0, 0, 0}}, {"_Green_G", {1, 0, 0, 0}}, {"_Blue_B", {1, 0, 0, 0}}});
    });
    // Adds offsets, so zeros leave the picture alone; _Bright goes to all three channels.
    ShaderLibrary::Register("Kelmont/AdjustColorRGB", [] {
        return ShaderLibrary::Screen(R"(
uniform float _TimeX, _Red, _Green, _Blue, _Bright;
void main() {
    vec4 c = texture(_MainTex, v_TexCoord);
    o_Color = vec4(clamp(c.rgb + vec3(_Red, _Green, _Blue) + _Bright, 0.0, 1.0), c.a);
}
)");
    });
    // The wave swings between 0 and 1 and fades the colour towards _Value at its peaks. With the
    // default _Value of 1 no lines show; 0.5 halves the brightness there.
    ShaderLibrary::Register("Kelmont/Arcade", [] {
        return ShaderLibrary::Screen(R"(
uniform float _TimeX, _Size, _Speed, _Contrast, _Value;
uniform vec4 _ScreenResolution;
void main() {
    vec4 c = texture(_MainTex, v_TexCoord);
    float line = sin((v_TexCoord.y * _ScreenResolution.y / max(_Size, 0.001)) + _TimeX * _Speed * 10.0) * 0.5 + 0.5;
    vec3 rgb = (c.rgb - 0.5) * _Contrast + 0.5;
    o_Color = vec4(clamp(rgb * mix(1.0, _Value, line), 0.0, 1.0), c.a);
}
)",
                                     {{"_Size", {1, 0, 0, 0}}, {"_Contrast", {1, 0, 0, 0}}, {"_Value", {1, 0, 0, 0}}});
    });
    // The side weights in hit act through edge, which is 0 near the centre and reaches 1 at the
    // middle of a side. The marks instead follow the alpha of the second texture.
    ShaderLibrary::Register("Kelmont/BloodFade", [] {
        return ShaderLibrary::Screen(R"(
uniform sampler2D _MainTex2;
uniform float _TimeX, _Value, _Value2, _Value3, _Value4, _Value5, _Value6, _Value7, _Value8, _Value9, _Value10, _Value11, _Value12, _Value13;
void main() {
    vec2 uv = v_TexCoord;
    vec4 c = texture(_MainTex, uv);
    vec4 blood = texture(_MainTex2, uv);
    float hit = _Value2 * (1.0 - uv.x) + _Value3 * uv.y + _Value4 * uv.x + _Value5 * (1.0 - uv.y);
    float marks = _Value6 * (1.0 - uv.x) + _Value7 * uv.y + _Value8 * uv.x + _Value9 * (1.0 - uv.y);
    float edge = smoothstep(0.3, 1.0, length((uv - 0.5) * 2.0));
    float k = clamp(hit * edge + _Value10 * edge + (marks + _Value11 + _Value12 + _Value13) * blood.a, 0.0, 1.0);
    vec3 red = mix(vec3(0.55, 0.0, 0.0), blood.rgb, blood.a) * (1.0 + _Value * 0.2);
    o_Color = vec4(mix(c.rgb, red, k), c.a);
}
)");
    });
    // Takes 25 samples, weighted 1 at the centre and 1/9 at the corners, and divides by the total
    // to keep the brightness. The defaults space them 150 / 200 = 0.75 pixels apart.
    ShaderLibrary::Register("Kelmont/BlurMovie", [] {
        return ShaderLibrary::Screen(R"(
uniform float _TimeX, _Radius, _Factor;
uniform vec4 _ScreenResolution;
void main() {
    vec2 px = 1.0 / max(_ScreenResolution.xy, vec2(1.0));
    float reach = _Radius / max(_Factor, 0.001);
    vec4 sum = vec4(0.0);
    float weight = 0.0;
    for (int x = -2; x <= 2; ++x) {
        for (int y = -2; y <= 2; ++y) {
            float w = 1.0 / (1.0 + float(x * x + y * y));
            sum += texture(_MainTex, v_TexCoord + vec2(x, y) * px * reach) * w;
            weight += w;
        }
    }
    o_Color = sum / weight;
}
)",
                                     {{"_Radius", {150, 0, 0, 0}}, {"_Factor", {200, 0, 0, 0}}});
    });
    // One noise value serves all three channels, so the grain is grey. A _Value of 0.2 shifts a
    // colour by at most 0.1.
    ShaderLibrary::Register("Kelmont/Grain", [] {
        return ShaderLibrary::Screen(R"(
uniform float _TimeX, _Value;
float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
    vec4 c = texture(_MainTex, v_TexCoord);
    float n = Hash(v_TexCoord * 1000.0 + _TimeX) - 0.5;
    o_Color = vec4(clamp(c.rgb + n * _Value, 0.0, 1.0), c.a);
}
)");
    });
    // Built by hand because it needs two passes; the caller has to choose the one that fits its
    // colour space.
    ShaderLibrary::Register("Kelmont/LutFilter", [] {
        // Pass 0 works on gamma-encoded colours, pass 1 on linear ones.
        const std::string common = ShaderLibrary::LutFunction() + "uniform float _Blend, _Intensity, _Extra, _Extra2;\n";
        // With colour 0.4, graded 0.6, _Blend 0.5 and _Extra 0.1 the result is 0.5 + 0.06 = 0.56;
        // an _Extra2 of 0.5 raises it to 0.84.
        const std::string gamma = common + R"(
void main() {
    vec4 c = texture(_MainTex, v_TexCoord);
    vec3 graded = SampleLut(c.rgb);
    vec3 result = mix(c.rgb, graded, _Blend) * _Intensity + graded * _Extra;
    o_Color = vec4(clamp(result + result * _Extra2, 0.0, 1.0), c.a);
}
)";
        // Encodes before the lookup so that the table sees the same kind of values as in pass 0.
        // The clamp precedes the decoding pow, which is undefined for negative input.
        const std::string linear = common + R"(
void main() {
    vec4 c = texture(_MainTex, v_TexCoord);
    vec3 encoded = pow(c.rgb, vec3(1.0 / 2.2));
    vec3 graded = SampleLut(encoded);
    vec3 result = mix(encoded, graded, _Blend) * _Intensity + graded * _Extra;
    o_Color = vec4(pow(clamp(result + result * _Extra2, 0.0, 1.0), vec3(2.2)), c.a);
}
)";
        ShaderSource source;
        // The order of these two calls fixes the pass numbers.
        source.Passes.push_back({ShaderLibrary::BlitVertex(), ShaderLibrary::ScreenFragmentHeader() + gamma, BlendMode::Opaque});
        source.Passes.push_back({ShaderLibrary::BlitVertex(), ShaderLibrary::ScreenFragmentHeader() + linear, BlendMode::Opaque});
        source.Defaults = {{"_Blend", {1, 0, 0, 0}}, {"_Intensity", {1, 0, 0, 0}}};
        return source;
    });
    // The y distance is scaled by height over width to keep the ring round. Its strength falls to
    // 0 at 0.1 from _Value, so a distance of 0.35 with _Value 0.3 gets half. The tiny addend
    // avoids normalising a zero vector at the centre.
    ShaderLibrary::Register("Kelmont/ShockWave", [] {
        return ShaderLibrary::Screen(R"(
uniform float _TimeX, _PosX, _PosY, _Value, _Size, _Scale;
uniform vec4 _ScreenResolution;
void main() {
    vec2 uv = v_TexCoord;
    vec2 centre = vec2(_PosX, _PosY);
    vec2 d = uv - centre;
    d.y *= _ScreenResolution.y / max(_ScreenResolution.x, 1.0);
    float dist = length(d) / max(_Scale, 0.0001);
    float ring = 1.0 - clamp(abs(dist - _Value) * 10.0, 0.0, 1.0);
    vec2 offset = normalize(d + 1e-6) * ring * _Size * 0.01;
    o_Color = texture(_MainTex, uv - offset);
}
)",
                                     {{"_Scale", {1, 0, 0, 0}}});
    });
    // A mask red of 1 keeps the picture and 0 tints it fully at the default strength; green adds
    // dirt. The mask's uniform name has no leading underscore.
    ShaderLibrary::Register("Kelmont/Vignetting", [] {
        return ShaderLibrary::Screen(R"(
uniform sampler2D Vignette;
uniform float _Vignetting, _Vignetting2, _VignettingDirt;
uniform vec4 _VignettingColor;
void main() {
    vec4 c = texture(_MainTex, v_TexCoord);
    vec4 mask = texture(Vignette, v_TexCoord);
    float k = clamp((1.0 - mask.r) * _Vignetting + _Vignetting2 + mask.g * _VignettingDirt, 0.0, 1.0) * _VignettingColor.a;
    o_Color = vec4(mix(c.rgb, _VignettingColor.rgb, k), c.a);
}
)",
                                     {{"_Vignetting", {1, 0, 0, 0}}, {"_VignettingColor", {0, 0, 0, 1}}});
    });
    // The distance runs from 0 at mid-height to 1 at the top and bottom. By default the middle 55
    // percent stays clear and the bars are solid from 0.56.
    ShaderLibrary::Register("Kelmont/WideScreenHorizontal", [] {
        return ShaderLibrary::Screen(R"(
uniform float _TimeX, _Size, _Smooth;
uniform vec4 _Color;
void main() {
    vec4 c = texture(_MainTex, v_TexCoord);
    float d = abs(v_TexCoord.y - 0.5) * 2.0;
    float bar = _Size >= 1.0 ? 0.0 : smoothstep(_Size, _Size + max(_Smooth, 0.0001), d);
    o_Color = vec4(mix(c.rgb, _Color.rgb, bar * _Color.a), c.a);
}
)",
                                     {{"_Size", {0.55f, 0, 0, 0}}, {"_Smooth", {0.01f, 0, 0, 0}}, {"_Color", {1, 1, 1, 1}}});
    });
    // Cuts the sprite into 64 by 64 cells with a random number each. At _Distortion 0.5, cells up
    // to 0.5 stay, those up to 0.55 glow and the rest vanish. _Alpha works in reverse: 1 hides the
    // sprite.
    ShaderLibrary::Register("Kelmont/DesintegrationFX", [] {
        return ShaderLibrary::Sprite(R"(
uniform sampler2D _MainTex;
uniform float _Alpha, _Distortion, _Size;
uniform vec4 _ColorX;
float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233)) + _Size) * 43758.5453); }
void main() {
    vec4 c = texture(_MainTex, v_TexCoord) * v_Color;
    float n = Hash(floor(v_TexCoord * 64.0));
    float cut = step(n, 1.0 - _Distortion);
    float glow = step(n, 1.0 - _Distortion + 0.05) - cut;
    o_Color = vec4(mix(c.rgb, _ColorX.rgb, glow), c.a * max(cut, glow) * (1.0 - _Alpha));
}
)",
                                     BlendMode::Alpha,
                                     {{"_ColorX", {0, 1, 1, 1}}, {"_Distortion", {0.5f, 0, 0, 0}}, {"_Size", {1, 0, 0, 0}}});
    });
    // A texel stays while its pattern value is at least the cut. Power 0.425 gives a cut of 0.225
    // / 0.45 = 0.5, so 0.3 is gone and 0.7 remains; the default of 1 clamps to a cut of 0, the
    // whole sprite.
    ShaderLibrary::Register("Kelmont/Dissolve", [] {
        return ShaderLibrary::Sprite(R"(
uniform sampler2D _MainTex;
uniform sampler2D _DissolveTex;
uniform vec4 _DissolveTex_ST;
uniform float _DissolvePower, _DissolveEmissionThickness;
uniform vec4 _DissolveEmissionColor;
void main() {
    vec4 c = texture(_MainTex, v_TexCoord) * v_Color;
    float pattern = texture(_DissolveTex, v_TexCoord * _DissolveTex_ST.xy + _DissolveTex_ST.zw).r;
    // The power falls from 0.65 (whole) to 0.2 (gone): the cut rises through the pattern.
    float cut = clamp((0.65 - _DissolvePower) / 0.45, 0.0, 1.0);
    float edge = pattern - cut;
    float visible = step(0.0, edge);
    float glow = (1.0 - step(-_DissolveEmissionThickness, edge)) * visible * step(0.001, cut);
    o_Color = vec4(mix(c.rgb, _DissolveEmissionColor.rgb, glow * _DissolveEmissionColor.a), c.a * visible);
}
)",
                                     BlendMode::Alpha, {{"_DissolvePower", {1, 0, 0, 0}}});
    });
}

namespace {

// Registered as the program starts, so a material or an effect can name them from the first frame.
[[maybe_unused]] const bool kFilterShadersRegistered = (RegisterFilterShaders(), true);

} // namespace

} // namespace Kelmont
