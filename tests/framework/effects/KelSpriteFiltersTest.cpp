/*
 * Checks two effects on single sprites, KelDissolve and KelDesintegrationFX, through the values
 * they put on the renderer's material and the centre pixel of rendered frames. Most tests build
 * the object inactive, add the effect, set its fields and then activate it, because activation is
 * when the effect looks up its shader. A dissolve runs on its own once Hide is called, while a
 * desintegration follows its fields from frame to frame. If the shader is missing, the renderer
 * keeps the material it had.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/effects/KelDesintegrationFX.h"
#include "framework/effects/KelDissolve.h"
#include "platform/core/LogSink.h"
#include "platform/render/Shader.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/framework/effects/FilterSceneTest.h"

using Kelmont::Filters::KelDesintegrationFX;
using Kelmont::Filters::KelDissolve;
using namespace Platform;

namespace {

// The shared material is used without a null check, so call this only after an effect has put a
// material on the renderer.
float FloatOf(const Renderer& aRenderer, const char* aProperty) {
    return aRenderer.SharedMaterial()->GetFloat(Shader::PropertyToId(aProperty));
}

class SpriteFilters : public Testing::FilterSceneTest {
protected:
    int FrameWidth() const override { return 160; }
    int FrameHeight() const override { return 90; }
    void SetUp() override {
        // The base set-up has to run first; the camera is then added for every test, as without
        // one there would be nothing to render the sprites.
        FilterSceneTest::SetUp();
        (void)MakeCamera();
    }

    // A white square two units wide in the middle of the view, its object not yet awake.
    SpriteRenderer& MakeSquare(const char* aName = "Square") {
        SceneObject& object = SceneObject::Create(aName);
        // Staying inactive gives the caller time to set fields such as the shader name before the
        // effect reads them.
        object.SetActive(false);
        Image pixels(32, 32);
        for (size_t i = 0; i < pixels.Pixels.size(); ++i)
            pixels.Pixels[i] = 255;
        // At 16 pixels per unit the 32 pixels make the sprite two units wide. All bytes are 255,
        // alpha included, so an untouched square is opaque white.
        auto sprite = Sprite::FromTexture(std::make_shared<Texture2D>(pixels, "White"), 16.0f, "White");
        return object.AddComponent<SpriteRenderer>().SetSprite(sprite);
    }
    // A pattern of one value everywhere (its red channel).
    static std::shared_ptr<Texture2D> Pattern(uint8_t aValue) {
        Image pixels(8, 8);
        // Each fourth byte is alpha and stays at 255, so only the colour channels carry the value.
        // The 128 used below reads as about 0.5 in the shader.
        for (size_t i = 0; i < pixels.Pixels.size(); ++i)
            pixels.Pixels[i] = i % 4 == 3 ? 255 : aValue;
        return std::make_shared<Texture2D>(pixels, "Pattern");
    }
    KelDissolve& MakeDissolve(SpriteRenderer& aRenderer) {
        auto& dissolve = aRenderer.GetSceneObject().AddComponent<KelDissolve>();
        dissolve.dissolveShader = "Kelmont/Dissolve";
        dissolve.dissolvePattern = Pattern(128);
        dissolve.dissolveEmissionColor = Color(1, 0.5f, 0, 1);
        // Activation comes last because it reads the fields set above; a shader name assigned
        // later would miss that lookup.
        aRenderer.GetSceneObject().SetActive(true);
        return dissolve;
    }
    static bool IsBackground(const Image& aFrame) {
        // This is the centre of the 160 by 90 frame, which the square covers. The test asks
        // whether the pixel has stopped being white, so it does not depend on the background's
        // colour, and a coloured glow would count as background too.
        const uint8_t* p = aFrame.At(80, 45);
        return p[0] < 250 || p[1] < 250 || p[2] < 250;
    }
};

TEST_F(SpriteFilters, ADissolveRestsAtItsStartPowerUntilHidden) {
    SpriteRenderer& renderer = MakeSquare();
    KelDissolve& dissolve = MakeDissolve(renderer);
    ASSERT_TRUE(dissolve.IsEnabled());
    EXPECT_FLOAT_EQ(dissolve.Power(), 0.65f);
    EXPECT_FLOAT_EQ(FloatOf(renderer, "_DissolveEmissionThickness"), -0.05f);
    EXPECT_EQ(renderer.SharedMaterial()->GetTexture(Shader::PropertyToId("_DissolveTex")), dissolve.dissolvePattern.get());
    const ShaderValue* pattern = renderer.SharedMaterial()->Properties().Find(Shader::PropertyToId("_DissolveTex"));
    ASSERT_NE(pattern, nullptr);
    const ShaderVector tiling = pattern->TextureScaleOffset;
    // These two components are checked against a range from 1 to 10 and not against fixed values,
    // so a test must not count on a particular placement of the pattern.
    for (int i : {2, 3}) {
        EXPECT_GE(tiling[i], 1.0f);
        EXPECT_LE(tiling[i], 10.0f);
    }
    const Image atRest = Frame();
    EXPECT_FALSE(IsBackground(atRest)) << "a pattern of 0.5 is above the cut at 0.65";
    // Two seconds at 60 steps per second would lower the power visibly if the dissolve ran without
    // Hide.
    Harness().Step(120);
    EXPECT_FLOAT_EQ(dissolve.Power(), 0.65f) << "nothing moves before Hide";
}

TEST_F(SpriteFilters, ADissolveAtSpeedOneTenthEndsAfterAbout574Seconds) {
    SpriteRenderer& renderer = MakeSquare();
    KelDissolve& dissolve = MakeDissolve(renderer);
    (void)Frame();
    dissolve.Hide();
    ASSERT_TRUE(dissolve.IsDissolving());
    int frames = 0;
    // The limit of 1000 frames, almost 17 s, ends the loop if the dissolve does not finish.
    while (dissolve.IsDissolving() && frames < 1000) {
        Harness().Step(1);
        ++frames;
    }
    const float seconds = static_cast<float>(frames) / 60.0f;
    // The slice amount falls by 0.1 per second from 0 and the dissolve ends once it is below
    // -0.5745, hence 5.745 s. Time moves in frames of 1/60 s, so the end can come up to a frame
    // later, and 0.02 covers that.
    EXPECT_NEAR(seconds, 5.745f, 0.02f);
    EXPECT_LT(dissolve.Power(), 0.2f);
    EXPECT_LT(dissolve.SliceAmount(), -0.5745f);
    const float rest = dissolve.Power();
    Harness().Step(30);
    EXPECT_FLOAT_EQ(dissolve.Power(), rest) << "rests at its last power";
    EXPECT_TRUE(renderer.GetSceneObject().IsActiveSelf()) << "the object is not hidden";
    EXPECT_TRUE(IsBackground(Frame())) << "a pattern of 0.5 is cut away below 0.2";
}

TEST_F(SpriteFilters, SwitchingADissolveOnAgainStartsOver) {
    SpriteRenderer& renderer = MakeSquare();
    KelDissolve& dissolve = MakeDissolve(renderer);
    dissolve.Hide();
    Harness().Step(60);
    EXPECT_LT(dissolve.Power(), 0.65f);
    // Enabling resets both the slice amount and the power, so a partly dissolved sprite is whole
    // again and waits for a new Hide.
    dissolve.SetEnabled(false);
    dissolve.SetEnabled(true);
    EXPECT_FLOAT_EQ(dissolve.SliceAmount(), 0.0f);
    EXPECT_FLOAT_EQ(dissolve.Power(), 0.65f);
}

TEST_F(SpriteFilters, ADissolveWithoutARendererOrShaderWarnsAndStaysOff) {
    struct Case {
        bool renderer;
        const char* shader;
        const char* message;
    };
    // The first case has no renderer at all; the other two have one but name a shader that is not
    // found. Each has its own warning text, and in each the effect ends up disabled.
    for (const Case& c : {Case{false, "Kelmont/Dissolve", "`Plain` has no renderer to dissolve; the dissolve stays off."},
                          Case{true, "Kelmont/Nothing", "Can't find the `Kelmont/Nothing` shader on `Plain`; the dissolve stays off."},
                          Case{true, "", "Can't find the `` shader on `Plain`; the dissolve stays off."}}) {
        SceneObject& object = SceneObject::Create("Plain");
        object.SetActive(false);
        if (c.renderer)
            object.AddComponent<SpriteRenderer>();
        auto& dissolve = object.AddComponent<KelDissolve>();
        dissolve.dissolveShader = c.shader;
        // The capture starts before the activation, because that is the moment the warning is
        // written.
        ScopedLogCapture log;
        object.SetActive(true);
        EXPECT_EQ(log.Count(c.message), 1) << c.shader;
        EXPECT_FALSE(dissolve.IsEnabled()) << c.shader;
        // Hide on a dissolve that is off must not start it: the slice amount is still 0 after two
        // steps.
        dissolve.Hide();
        Harness().Step(2);
        EXPECT_FLOAT_EQ(dissolve.SliceAmount(), 0.0f) << c.shader;
        if (c.renderer) {
            EXPECT_EQ(object.GetComponent<SpriteRenderer>()->SharedMaterial(), nullptr) << "the renderer is left as it was";
        }
        // The object is destroyed and one step run, so the next case starts without a second
        // object named `Plain`.
        Destroy(&object);
        Harness().Step(1);
    }
}

TEST_F(SpriteFilters, DesintegrationDrivesTheSpritesMaterialEachFrame) {
    SpriteRenderer& renderer = MakeSquare();
    auto& fx = renderer.GetSceneObject().AddComponent<KelDesintegrationFX>();
    fx._alpha = 0.75f;
    fx.seed = 3.0f;
    renderer.GetSceneObject().SetActive(true);
    ASSERT_TRUE(fx.HasSprite());
    EXPECT_EQ(renderer.SharedMaterial(), fx.TempMaterial());
    EXPECT_EQ(renderer.SharedMaterial()->GetShader(), Shader::Find("Kelmont/DesintegrationFX"));
    // The setter writes to the material immediately, so no frame is needed before reading.
    // Assigning the field directly, as further down, reaches the material with the next frame.
    fx.SetDesintegration(0.0f);
    EXPECT_FLOAT_EQ(FloatOf(renderer, "_Distortion"), 0.0f) << "written at once";
    fx._alpha = 1.0f;
    EXPECT_FALSE(IsBackground(Frame())) << "nothing broken away at 0";
    // With _alpha at 1 the material holds 0, so _Alpha is not a plain copy of the field. _Size
    // does equal the seed of 3.
    EXPECT_FLOAT_EQ(FloatOf(renderer, "_Alpha"), 0.0f);
    EXPECT_FLOAT_EQ(FloatOf(renderer, "_Size"), 3.0f);
    const ShaderVector color = renderer.SharedMaterial()->GetColor(Shader::PropertyToId("_ColorX"));
    EXPECT_FLOAT_EQ(color[0], 0.0f);
    EXPECT_FLOAT_EQ(color[1], 1.0f);
    fx.desintegration = 1.0f;
    EXPECT_TRUE(IsBackground(Frame())) << "all broken away at 1";
}

TEST_F(SpriteFilters, SwitchingDesintegrationOffRestoresTheDefaultSpriteMaterial) {
    SpriteRenderer& renderer = MakeSquare();
    auto& fx = renderer.GetSceneObject().AddComponent<KelDesintegrationFX>();
    renderer.GetSceneObject().SetActive(true);
    (void)Frame();
    // Deactivating the object and disabling the component are different cases. The first keeps the
    // effect's material, so a sprite that is put away and shown again still has it; the second, on
    // an active object, puts the default sprite material back.
    renderer.GetSceneObject().SetActive(false);
    EXPECT_EQ(renderer.SharedMaterial(), fx.TempMaterial()) << "an object put away keeps the effect";
    renderer.GetSceneObject().SetActive(true);
    fx.SetEnabled(false);
    ASSERT_NE(renderer.SharedMaterial(), nullptr);
    EXPECT_EQ(renderer.SharedMaterial(), fx.DefaultMaterial());
    EXPECT_EQ(renderer.SharedMaterial()->GetShader(), Shader::Find("Sprites/Default"));
}

TEST_F(SpriteFilters, ADesintegrationWithAMissingShaderWarnsAndLeavesTheSpriteAlone) {
    SpriteRenderer& renderer = MakeSquare("Plain");
    auto& fx = renderer.GetSceneObject().AddComponent<KelDesintegrationFX>();
    fx.shader = "Kelmont/Nothing";
    ScopedLogCapture log;
    renderer.GetSceneObject().SetActive(true);
    EXPECT_EQ(log.Count("Can't find the `Kelmont/Nothing` shader on `Plain`!"), 1);
    // With no shader found, the setter must cope with having no material to write to. The
    // renderer's material stays null, so the sprite is drawn plain in spite of the 0.9.
    fx.SetDesintegration(0.9f);
    EXPECT_FALSE(IsBackground(Frame())) << "drawn as a plain sprite";
    EXPECT_EQ(renderer.SharedMaterial(), nullptr);
}

TEST_F(SpriteFilters, AForcedMaterialTakesOverAndGivesWayWhenCleared) {
    SpriteRenderer& renderer = MakeSquare();
    auto& fx = renderer.GetSceneObject().AddComponent<KelDesintegrationFX>();
    // The material starts with another shader on purpose. The effect replaces that shader on the
    // caller's own material object, so a material shared with other sprites would change for them
    // as well.
    fx.forceMaterial = std::make_shared<Material>(Shader::Find("Sprites/Default"));
    renderer.GetSceneObject().SetActive(true);
    (void)Frame();
    EXPECT_EQ(renderer.SharedMaterial(), fx.forceMaterial);
    EXPECT_EQ(fx.forceMaterial->GetShader(), Shader::Find("Kelmont/DesintegrationFX"));
    EXPECT_EQ(fx.ShaderChange(), 1);
    // While a material is forced, the effect holds no material of its own.
    EXPECT_EQ(fx.TempMaterial(), nullptr);
    fx.forceMaterial.reset();
    // Calling the update directly makes the switch back without drawing a frame. The change marker
    // returns to 0, and a material of the effect's own is created and given to the renderer.
    fx.CallUpdate();
    EXPECT_EQ(fx.ShaderChange(), 0);
    ASSERT_NE(fx.TempMaterial(), nullptr);
    EXPECT_EQ(renderer.SharedMaterial(), fx.TempMaterial());
}

TEST(KelDesintegrationFXWithoutSprite, SettingDesintegrationChangesOnlyTheField) {
    TestHarness harness;
    SceneObject& object = SceneObject::Create("Empty");
    auto& fx = object.AddComponent<KelDesintegrationFX>();
    harness.Step(2);
    EXPECT_FALSE(fx.HasSprite());
    // Without a sprite there is no material to write to, so the setter, the update and the
    // switching off all have to get by without one. The last check shows that the effect does not
    // add a renderer by itself.
    fx.SetDesintegration(0.8f);
    fx.CallUpdate();
    EXPECT_FLOAT_EQ(fx.Desintegration(), 0.8f);
    fx.SetEnabled(false);
    EXPECT_EQ(object.GetComponent<SpriteRenderer>(), nullptr);
}

} // namespace
