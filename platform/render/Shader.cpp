/*
 * Keeps a table of shader source factories by name, compiles a shader's passes into GL programs,
 * and binds a pass with its uniform values for drawing. The constructor turns a ShaderSource into
 * passes through Compile, which asks GL for the linked program's active uniforms and records where
 * the value of each comes from, built-ins aside. Use walks that record, so drawing needs no lookup
 * by name. Property ids tie the uniforms to the values held in PropertyBlocks. Apart from the name
 * table, the work needs a current GL context.
 */
#include "platform/render/Shader.h"

#include <epoxy/gl.h>

#include <map>

#include "platform/core/LogSink.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Texture.h"

namespace Platform {
namespace {

// The map is built on the first call, so a registration that runs during static initialisation
// finds it ready. The transparent std::less<> lets a string_view be looked up without building a
// string.
std::map<std::string, ShaderFactory, std::less<>>& Factories() {
    static std::map<std::string, ShaderFactory, std::less<>> factories;
    return factories;
}

void Warn(const std::string& aText) { LogSink::Write(LogSeverity::Warning, "[Shader] " + aText); }

// Returns a GL stage the caller must delete, or 0 after logging the compile error and deleting the
// stage here.
uint32_t CompileStage(GLenum aStage, const std::string& aText, const std::string& aShaderName) {
    const GLuint stage = glCreateShader(aStage);
    const char* text = aText.c_str();
    glShaderSource(stage, 1, &text, nullptr);
    glCompileShader(stage);
    GLint ok = 0;
    glGetShaderiv(stage, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        // GL writes at most 2047 characters and a terminator, so a longer log is cut short.
        char log[2048] = {};
        glGetShaderInfoLog(stage, sizeof log, nullptr, log);
        Warn("`" + aShaderName + "` does not compile: " + log);
        glDeleteShader(stage);
        return 0;
    }
    return stage;
}

void ApplyBlend(BlendMode aMode) {
    switch (aMode) {
    case BlendMode::Opaque: glDisable(GL_BLEND); return;
    case BlendMode::Alpha:
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage adds up in the target: 0.5 drawn over 0.5
        // gives 0.5 + 0.5 * 0.5 = 0.75, where GL_SRC_ALPHA for both would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        return;
    case BlendMode::Additive:
        glEnable(GL_BLEND);
        // Colour is added in proportion to source alpha, while the factors zero and one leave the
        // target's alpha as it was.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        return;
    case BlendMode::Multiply:
        glEnable(GL_BLEND);
        // The result is source times target colour; source alpha plays no part and the target's
        // alpha is kept.
        glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
        return;
    }
}

} // namespace

namespace ShaderLibrary {

// Registering a name again replaces its factory in place.
void Register(const std::string& aName, ShaderFactory aFactory) { Factories()[aName] = std::move(aFactory); }

bool IsRegistered(std::string_view aName) { return Factories().find(aName) != Factories().end(); }

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& entry : Factories())
        names.push_back(entry.first);
    return names;
}

// Map nodes do not move when others are inserted, so the pointer survives later registrations.
const ShaderFactory* FindFactory(std::string_view aName) {
    const auto found = Factories().find(aName);
    return found == Factories().end() ? nullptr : &found->second;
}

const std::string& SpriteVertex() {
    static const std::string text = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec2 a_TexCoord;
layout(location = 2) in vec4 a_Color;
uniform mat4 _ViewProjection;
out vec2 v_TexCoord;
out vec4 v_Color;
void main() {
    v_TexCoord = a_TexCoord;
    v_Color = a_Color;
    gl_Position = _ViewProjection * vec4(a_Position, 1.0);
}
)";
    return text;
}

// Positions come from gl_VertexID alone, so no vertex attributes are read. The corner at x = 3
// gets texture coordinate 3 * 0.5 + 0.5 = 2; clipping to the target leaves the visible range 0 to
// 1.
const std::string& BlitVertex() {
    static const std::string text = R"(#version 330 core
out vec2 v_TexCoord;
void main() {
    // One triangle covering the target: vertices 0, 1, 2 at (-1,-1), (3,-1), (-1,3).
    vec2 corner = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    v_TexCoord = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";
    return text;
}

} // namespace ShaderLibrary

Shader* Shader::Find(std::string_view aName) {
    GraphicsDevice* device = GraphicsDevice::Current();
    if (device == nullptr)
        return nullptr;
    return device->FindShader(aName);
}

// The name is set first because Compile puts it in its warnings. If one pass fails, the programs
// already built are deleted and the list is emptied, so a shader has either all its passes or
// none, and IsValid tells which.
Shader::Shader(std::string aName, const ShaderSource& aSource) {
    SetName(std::move(aName));
    _deviceGeneration = GraphicsDevice::Generation();
    for (const auto& [name, value] : aSource.Defaults)
        _defaults.SetVector(ShaderProperty::ToId(name), value);
    for (const ShaderPassSource& source : aSource.Passes) {
        Pass pass;
        if (!Compile(source, pass)) {
            for (Pass& done : _passes)
                glDeleteProgram(done.Program);
            _passes.clear();
            return;
        }
        _passes.push_back(std::move(pass));
    }
}

// Program names mean something only in the context that made them. With no device, or one of
// another generation, the same numbers could belong to other programs, so nothing is deleted.
Shader::~Shader() {
    if (GraphicsDevice::Current() == nullptr || GraphicsDevice::Generation() != _deviceGeneration)
        return;
    for (Pass& pass : _passes)
        glDeleteProgram(pass.Program);
}

bool Shader::Compile(const ShaderPassSource& aSource, Pass& aPass) {
    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, aSource.Vertex, GetName());
    // The fragment stage is not compiled when the vertex stage failed, so a zero here covers both
    // failures.
    const GLuint fragment = vertex == 0 ? 0 : CompileStage(GL_FRAGMENT_SHADER, aSource.Fragment, GetName());
    if (fragment == 0) {
        if (vertex != 0)
            glDeleteShader(vertex);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached stages are merely marked for deletion; GL frees them together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Warn("`" + GetName() + "` does not link: " + log);
        glDeleteProgram(program);
        return false;
    }
    aPass.Program = program;
    aPass.Blend = aSource.Blend;
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    int nextUnit = 0;
    for (GLint i = 0; i < count; ++i) {
        char name[256] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
        std::string text = name;
        // Built-in uniforms are listed as active too, but have no location that could be set.
        if (text.rfind("gl_", 0) == 0)
            continue;
        // GL reports an array as "name[0]"; the property id is made from the bare name, while the
        // location is asked for with the reported one.
        if (const auto bracket = text.find('['); bracket != std::string::npos)
            text.resize(bracket);
        Uniform uniform;
        uniform.Location = glGetUniformLocation(program, name);
        uniform.Type = type;
        auto endsWith = [&text](std::string_view aSuffix) {
            // The name must be longer than the suffix, so a uniform called just "_ST" stays a
            // plain value.
            return text.size() > aSuffix.size() && text.compare(text.size() - aSuffix.size(), aSuffix.size(), aSuffix) == 0;
        };
        // Companion uniforms take the id of their texture: "_MainTex_ST" loses 3 characters and
        // "_MainTex_TexelSize" loses 10, both leaving "_MainTex". Setting that one property
        // therefore feeds all three uniforms.
        if (endsWith("_ST")) {
            uniform.Kind = UniformKind::ScaleOffset;
            text.resize(text.size() - 3);
        } else if (endsWith("_TexelSize")) {
            uniform.Kind = UniformKind::TexelSize;
            text.resize(text.size() - 10);
        }
        uniform.PropertyId = ShaderProperty::ToId(text);
        // Units are handed out from 0 in the order GL lists the samplers, separately for each
        // pass. Other uniforms keep -1, which is how Use tells them apart.
        if (type == GL_SAMPLER_2D || type == GL_SAMPLER_3D)
            uniform.Unit = nextUnit++;
        aPass.Uniforms.push_back(uniform);
    }
    return true;
}

BlendMode Shader::PassBlend(int aPass) const {
    if (aPass < 0 || aPass >= PassCount())
        return BlendMode::Alpha;
    return _passes[static_cast<size_t>(aPass)].Blend;
}

// Companions count under their texture's id, so a pass using just "_MainTex_ST" still answers true
// for "_MainTex".
bool Shader::HasProperty(int aId) const {
    for (const Pass& pass : _passes) {
        for (const Uniform& uniform : pass.Uniforms) {
            if (uniform.PropertyId == aId)
                return true;
        }
    }
    return false;
}

bool Shader::Use(int aPass, std::initializer_list<const PropertyBlock*> aBlocks) const {
    GraphicsDevice* device = GraphicsDevice::Current();
    // A shader that failed to compile has no passes, so any index is refused here, before GL state
    // is touched.
    if (aPass < 0 || aPass >= PassCount() || device == nullptr)
        return false;
    const Pass& pass = _passes[static_cast<size_t>(aPass)];
    glUseProgram(pass.Program);
    ApplyBlend(pass.Blend);
    for (const Uniform& uniform : pass.Uniforms) {
        // The first block holding the id wins, then the shader's defaults. A program keeps its
        // uniform values between draws, so a property found nowhere is still written below, or the
        // last draw's value would show through.
        const ShaderValue* value = nullptr;
        for (const PropertyBlock* block : aBlocks) {
            if (block != nullptr && (value = block->Find(uniform.PropertyId)) != nullptr)
                break;
        }
        if (value == nullptr)
            value = _defaults.Find(uniform.PropertyId);
        if (uniform.Unit >= 0) {
            const Texture* texture =
                value != nullptr ? (std::holds_alternative<const Texture*>(value->Value) ? std::get<const Texture*>(value->Value) : nullptr)
                                 : nullptr;
            const bool cube = uniform.Type == GL_SAMPLER_3D;
            // A sampler needs a texture of its own target. A missing, invalid or wrongly
            // dimensioned one is replaced by the device's white 2D or 3D texture.
            if (texture == nullptr || !texture->IsValid() || (texture->GlTarget() == GL_TEXTURE_3D) != cube) {
                texture = cube ? static_cast<const Texture*>(&device->WhiteCube()) : static_cast<const Texture*>(&device->WhiteTexture());
            }
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(uniform.Unit));
            glBindTexture(texture->GlTarget(), texture->GlName());
            glUniform1i(uniform.Location, uniform.Unit);
            continue;
        }
        if (uniform.Kind == UniformKind::ScaleOffset) {
            // Scale and offset travel in the same value as the texture; without one, scale 1 and
            // offset 0 are sent.
            const ShaderVector st = value != nullptr ? value->TextureScaleOffset : ShaderVector{1, 1, 0, 0};
            glUniform4f(uniform.Location, st[0], st[1], st[2], st[3]);
            continue;
        }
        if (uniform.Kind == UniformKind::TexelSize) {
            const Texture* texture = nullptr;
            if (value != nullptr && std::holds_alternative<const Texture*>(value->Value))
                texture = std::get<const Texture*>(value->Value);
            const float w = texture != nullptr ? static_cast<float>(texture->Width()) : 1.0f;
            const float h = texture != nullptr ? static_cast<float>(texture->Height()) : 1.0f;
            // A 256 by 128 texture gives (1/256, 1/128, 256, 128); with no texture all four are 1.
            glUniform4f(uniform.Location, 1.0f / w, 1.0f / h, w, h);
            continue;
        }
        // A float fills the first component alone: 0.5 sent to a vec4 arrives as (0.5, 0, 0, 0).
        ShaderVector v{0, 0, 0, 0};
        if (value != nullptr) {
            if (const float* f = std::get_if<float>(&value->Value))
                v = {*f, 0, 0, 0};
            else if (const ShaderVector* vec = std::get_if<ShaderVector>(&value->Value))
                v = *vec;
            else if (const ShaderMatrix* m = std::get_if<ShaderMatrix>(&value->Value)) {
                if (uniform.Type == GL_FLOAT_MAT4)
                    glUniformMatrix4fv(uniform.Location, 1, GL_FALSE, m->data());
                continue;
            }
        }
        switch (uniform.Type) {
        case GL_FLOAT: glUniform1f(uniform.Location, v[0]); break;
        case GL_FLOAT_VEC2: glUniform2f(uniform.Location, v[0], v[1]); break;
        case GL_FLOAT_VEC3: glUniform3f(uniform.Location, v[0], v[1], v[2]); break;
        case GL_FLOAT_VEC4: glUniform4f(uniform.Location, v[0], v[1], v[2], v[3]); break;
        case GL_INT:
        // The cast drops the fraction, so 2.9 is sent as 2.
        case GL_BOOL: glUniform1i(uniform.Location, static_cast<int>(v[0])); break;
        case GL_FLOAT_MAT4: {
            // A matrix uniform without a matrix value gets identity instead of zeros, which would
            // collapse every point it transforms.
            static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
            glUniformMatrix4fv(uniform.Location, 1, GL_FALSE, identity);
            break;
        }
        default: break;
        }
    }
    return true;
}

} // namespace Platform
