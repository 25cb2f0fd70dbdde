/*
 * Writes real picture, sidecar, atlas and material files under the harness's temporary folder,
 * loads small prefab files through Assets and checks that the art fields of their components hold
 * the right sprites, settings and materials. The fixture points the asset root at that folder
 * before the files are written and sets it back to "data" afterwards. The table test writes one
 * prefab per case, captures the log while loading it and passes the template's root object to the
 * case's check. A reference that cannot be resolved has to leave its field null and log a warning
 * naming the file, object and field.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/assets/Template.h"
#include "platform/core/Files.h"
#include "platform/core/LogSink.h"
#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PngFile.h"
#include "platform/render/Shader.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "tests/platform/render/RenderTestSupport.h"

using namespace Platform;

namespace {

// A data root with a picture and its sidecar, an atlas, and two materials (one naming a shader
// nobody registered); each case reads one template whose object carries the component.
class ArtReferenceTest : public Testing::SceneRenderTest {
protected:
    // The base set-up runs first, because the data root is built from its harness's temporary
    // folder.
    void SetUp() override {
        Testing::SceneRenderTest::SetUp();
        root = Harness().TemporaryDir() + "/data";
        Assets::SetRoot(root);
        // Folders are made here just for the pictures. The material and prefab files go through
        // Write with no such step, so they rely on Files::WriteText creating missing folders.
        std::filesystem::create_directories(root + "/Sprites");
        std::filesystem::create_directories(root + "/UI");
        ASSERT_TRUE(PngFile::Write(root + "/Sprites/Crate.png", Image(8, 4)));
        // With 16 pixels per unit, the 8x4 picture becomes a sprite 0.5 units wide. The pivot
        // differs from the centre, so the sidecar must have been read for it to match.
        Write("Sprites/Crate.texture.json", R"({"pixelsPerUnit": 16, "pivot": [0.25, 0]})");
        ASSERT_TRUE(PngFile::Write(root + "/UI/Sheet.png", Image(16, 16)));
        // The sheet has no texture sidecar, so its 8 pixels per unit come from the atlas file
        // itself. The rectangle is read as x, y, width, height.
        Write("UI/Sheet.atlas.json", R"({"pixelsPerUnit": 8, "sprites": [{"name": "button", "rect": [4, 2, 6, 3], "pivot": [0, 1]}]})");
        // Colours are hex digits in the order red, green, blue, alpha: FF000080 is full red with
        // alpha 128/255, about 0.502. The texture entry is an asset path, just like a sprite
        // reference in a prefab.
        Write(
            "Materials/Glow.material.json",
            R"({"shader": "Particles/Additive", "floats": {"_Amount": 0.5}, "colors": {"_Tint": "FF000080"}, "textures": {"_Mask": "Sprites/Crate"}})");
        Write("Materials/Odd.material.json", R"({"shader": "Nowhere/Shader", "floats": {"_Amount": 1}})");
    }
    // The root is global to Assets, so it is put back to keep later tests in the same process from
    // looking inside this fixture's folder.
    void TearDown() override {
        Assets::SetRoot("data");
        Testing::SceneRenderTest::TearDown();
    }
    // ASSERT_TRUE returns from this helper alone: a failed write is recorded as a failure, but the
    // calling test runs on.
    void Write(const std::string& aPath, const std::string& aText) { ASSERT_TRUE(Files::WriteText(root + "/" + aPath, aText)); }

    std::string root;
};

// The name doubles as the prefab's file name, so names must be unique, and renaming a case that
// expects a warning means changing its warning text too.
struct Case {
    const char* name;
    const char* component; // the component entry of object "Thing"
    std::function<void(const SceneObject&)> check;
    // Matched as a fragment that begins at the prefab's file name, which leaves the path of the
    // temporary folder out of the comparison. It is dereferenced to test for the empty string, so
    // it must not be null.
    const char* warning; // empty: none expected
};

} // namespace

TEST_F(ArtReferenceTest, DataFilesNameSpritesParticleSettingsAndMaterials) {
    const Case cases[] = {
        {"PictureSprite", R"({"type": "SpriteRenderer", "fields": {"sprite": {"asset": "Sprites/Crate"}}})",
         [](const SceneObject& aObject) {
             const auto& sprite = aObject.GetComponent<SpriteRenderer>()->sprite;
             ASSERT_NE(sprite, nullptr);
             EXPECT_FLOAT_EQ(sprite->PixelsPerUnit(), 16.0f);
             EXPECT_FLOAT_EQ(sprite->Pivot().x, 0.25f);
             EXPECT_FLOAT_EQ(sprite->Pivot().y, 0.0f);
             // 8 pixels at 16 pixels per unit.
             EXPECT_FLOAT_EQ(sprite->Size().x, 0.5f);
             EXPECT_TRUE(sprite->GetTexture()->IsValid());
         },
         ""},
        {"AtlasSprite", R"({"type": "SpriteRenderer", "fields": {"sprite": {"asset": "UI/Sheet", "sprite": "button"}}})",
         [](const SceneObject& aObject) {
             const auto& sprite = aObject.GetComponent<SpriteRenderer>()->sprite;
             ASSERT_NE(sprite, nullptr);
             EXPECT_FLOAT_EQ(sprite->TextureRect().x, 4.0f);
             EXPECT_FLOAT_EQ(sprite->TextureRect().width, 6.0f);
             // Taken from the atlas file; the picture sprite of the case before has 16, from its
             // sidecar.
             EXPECT_FLOAT_EQ(sprite->PixelsPerUnit(), 8.0f);
             EXPECT_FLOAT_EQ(sprite->Pivot().y, 1.0f);
         },
         ""},
        {"ParticleSettings", R"({"type": "ParticleSystem", "fields": {"sprite": {"asset": "UI/Sheet", "sprite": "button"}, "settings": {
             "Duration": 2, "Looping": false, "StartLifetime": {"Min": 0.5, "Max": 1}, "StartSize": {"Min": 0.1, "Max": 0.3},
             "StartColor": "FF8000FF", "EndColor": "FF800000", "GravityModifier": 0.5, "RateOverTime": 0, "MaxParticles": 40,
             "Bursts": [{"Time": 0, "Count": 12}, {"Time": 0.5, "Count": 4}], "WorldSpace": false, "Seed": 7}}})",
         [](const SceneObject& aObject) {
             const ParticleSystem* particles = aObject.GetComponent<ParticleSystem>();
             const ParticleSettings& settings = particles->settings;
             EXPECT_NE(particles->sprite, nullptr);
             EXPECT_FLOAT_EQ(settings.Duration, 2.0f);
             EXPECT_FALSE(settings.Looping);
             EXPECT_FLOAT_EQ(settings.StartLifetime.Min, 0.5f);
             EXPECT_FLOAT_EQ(settings.StartSize.Max, 0.3f);
             // The second hex pair of FF8000FF is 80, which is 128 out of 255.
             EXPECT_FLOAT_EQ(settings.StartColor.g, 128.0f / 255.0f);
             EXPECT_FLOAT_EQ(settings.EndColor.a, 0.0f);
             EXPECT_FLOAT_EQ(settings.GravityModifier, 0.5f);
             EXPECT_FLOAT_EQ(settings.RateOverTime, 0.0f);
             EXPECT_EQ(settings.MaxParticles, 40);
             // The size is asserted, not merely expected, because the lines below index the bursts
             // and would read past the end of a shorter list.
             ASSERT_EQ(settings.Bursts.size(), 2u);
             EXPECT_FLOAT_EQ(settings.Bursts[1].Time, 0.5f);
             EXPECT_EQ(settings.Bursts[0].Count, 12);
             EXPECT_FALSE(settings.WorldSpace);
             EXPECT_EQ(settings.Seed, 7u);
         },
         ""},
        {"Material", R"({"type": "SpriteRenderer", "fields": {"material": {"asset": "Materials/Glow"}}})",
         [](const SceneObject& aObject) {
             const std::shared_ptr<Material>& material = aObject.GetComponent<SpriteRenderer>()->SharedMaterial();
             ASSERT_NE(material, nullptr);
             ASSERT_NE(material->GetShader(), nullptr);
             EXPECT_EQ(material->GetShader()->GetName(), "Particles/Additive");
             EXPECT_FLOAT_EQ(material->GetFloat(ShaderProperty::ToId("_Amount")), 0.5f);
             EXPECT_FLOAT_EQ(material->GetColor(ShaderProperty::ToId("_Tint"))[0], 1.0f);
             // Alpha 80 in hex gives about 0.502, which is why this is compared to 0.5 with a
             // tolerance.
             EXPECT_NEAR(material->GetColor(ShaderProperty::ToId("_Tint"))[3], 0.5f, 0.01f);
             ASSERT_NE(material->GetTexture(ShaderProperty::ToId("_Mask")), nullptr);
             // Width 8 identifies the crate picture; the sheet is 16 wide.
             EXPECT_EQ(material->GetTexture(ShaderProperty::ToId("_Mask"))->Width(), 8);
             // Compares addresses: the renderer must draw with the shared material itself, not
             // with a copy of it.
             EXPECT_EQ(&aObject.GetComponent<SpriteRenderer>()->DrawMaterial(), material.get());
         },
         ""},
        {"MissingPicture", R"({"type": "SpriteRenderer", "fields": {"sprite": {"asset": "Sprites/Gone"}}})",
         [](const SceneObject& aObject) { EXPECT_EQ(aObject.GetComponent<SpriteRenderer>()->sprite, nullptr); },
         "MissingPicture.prefab.json`, object `Thing`, field `SpriteRenderer.sprite`: picture `Sprites/Gone` could not be loaded"},
        {"MissingSpriteName", R"({"type": "SpriteRenderer", "fields": {"sprite": {"asset": "UI/Sheet", "sprite": "knob"}}})",
         [](const SceneObject& aObject) { EXPECT_EQ(aObject.GetComponent<SpriteRenderer>()->sprite, nullptr); },
         "MissingSpriteName.prefab.json`, object `Thing`, field `SpriteRenderer.sprite`: atlas `UI/Sheet` has no sprite `knob`"},
        {"UnknownShader", R"({"type": "SpriteRenderer", "fields": {"material": {"asset": "Materials/Odd"}}})",
         [](const SceneObject& aObject) {
             const SpriteRenderer* renderer = aObject.GetComponent<SpriteRenderer>();
             EXPECT_EQ(renderer->SharedMaterial(), nullptr);
             // Without a material of its own the renderer still has something to draw with.
             // DrawMaterial returns a reference, so it falls back to the shared default instead of
             // null.
             EXPECT_EQ(&renderer->DrawMaterial(), &Material::Shared("Sprites/Default"));
         },
         "UnknownShader.prefab.json`, object `Thing`, field `SpriteRenderer.material`: asset `Materials/Odd` could not be loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(std::string("Prefabs/") + c.name + ".prefab.json",
              std::string(R"({"objects": [{"id": 1, "name": "Thing", "components": [)") + c.component + "]}]}");
        // The capture lives for one pass of the loop, so a case sees its own log entries and none
        // from the cases before it.
        ScopedLogCapture log;
        const std::shared_ptr<Template> made = Assets::Load<Template>(std::string("Prefabs/") + c.name);
        // A template that fails to load ends the whole test, so the remaining cases do not run. A
        // bad reference is no reason for that: even the warning cases must yield a template.
        ASSERT_NE(made, nullptr);
        c.check(made->Root());
        if (*c.warning == '\0') {
            // Info entries are allowed; an entry of another severity fails the case and prints its
            // text.
            for (const LogEntry& entry : log.Entries())
                EXPECT_EQ(entry.severity, LogSeverity::Info) << entry.text;
        } else {
            // On failure the last captured entry is printed, to show which warning came instead.
            EXPECT_TRUE(log.Contains(c.warning)) << (log.Entries().empty() ? std::string("no warning") : log.Entries().back().text);
        }
    }
}

TEST_F(ArtReferenceTest, AnUnknownShaderIsNamedInTheMaterialFilesWarning) {
    ScopedLogCapture log;
    // Loads the material directly, so the warning checked here is the one about the material
    // file's own shader field. The UnknownShader case above checks the one about the prefab field
    // that refers to it.
    EXPECT_EQ(Assets::LoadObject("Materials/Odd"), nullptr);
    EXPECT_TRUE(log.Contains("Odd.material.json`, field `shader`: no shader is registered as `Nowhere/Shader`"));
}

TEST_F(ArtReferenceTest, SpritesOfOnePictureShareItsTexture) {
    Write("Prefabs/Two.prefab.json", R"({"objects": [{"id": 1, "name": "A", "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": {"asset": "Sprites/Crate"}}},
        {"type": "ParticleSystem", "fields": {"sprite": {"asset": "Sprites/Crate"}}}]}]})");
    const std::shared_ptr<Template> made = Assets::Load<Template>("Prefabs/Two");
    ASSERT_NE(made, nullptr);
    // The two components' texture pointers are compared, not the sprites, so this holds even if
    // each field gets its own sprite object.
    EXPECT_EQ(made->Root().GetComponent<SpriteRenderer>()->sprite->GetTexture(),
              made->Root().GetComponent<ParticleSystem>()->sprite->GetTexture());
}

TEST_F(ArtReferenceTest, ACopyOfATemplateKeepsItsArt) {
    Write("Prefabs/Emitter.prefab.json", R"({"objects": [{"id": 1, "name": "Emitter", "components": [
        {"type": "ParticleSystem", "fields": {"sprite": {"asset": "Sprites/Crate"}, "material": {"asset": "Materials/Glow"},
                                              "settings": {"Seed": 9, "Bursts": [{"Time": 0.25, "Count": 3}]}}}]}]})");
    const std::shared_ptr<Template> made = Assets::Load<Template>("Prefabs/Emitter");
    ASSERT_NE(made, nullptr);
    // Points into the template, which stays alive through made while the copy is compared with it.
    const ParticleSystem* original = made->Root().GetComponent<ParticleSystem>();
    const ParticleSystem* copy = Instantiate(made->Root()).GetComponent<ParticleSystem>();
    ASSERT_NE(copy, nullptr);
    // Sprite and material are compared by pointer, since a copy shares its art with the template;
    // the settings below are compared by their values.
    EXPECT_EQ(copy->sprite, original->sprite);
    EXPECT_EQ(copy->SharedMaterial(), original->SharedMaterial());
    EXPECT_EQ(copy->settings.Seed, 9u);
    ASSERT_EQ(copy->settings.Bursts.size(), 1u);
    EXPECT_EQ(copy->settings.Bursts[0].Count, 3);
}
