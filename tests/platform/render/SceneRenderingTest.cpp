/*
 * Renders small scenes on a headless device and judges the pixels read back, or the callbacks and
 * warnings that drawing them caused. The helpers build a camera, sprites and widgets; a test then
 * steps the harness, which draws the frame, and reads the picture from the device. One test
 * compares with a stored picture, while others compare frames of the same scene, so they take a
 * plain frame before they change a setting. The main camera shows 4.5 units over 180 pixels, which
 * is 40 pixels a unit, and the pixel positions in the tests rest on that.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/LogSink.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorLookup.h"
#include "platform/render/Graphics.h"
#include "platform/render/Shader.h"
#include "platform/render/ImageCompare.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SkeletonRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/skeleton/SkeletonAnimationComponent.h"
#include "platform/skeleton/SkeletonJson.h"
#include "platform/render/Atlas.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteWidget.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIRoot.h"
#include "tests/platform/render/RenderTestSupport.h"

using namespace Platform;

namespace {

// Widgets live on a layer of their own that the main camera's mask leaves out, so they are not
// drawn a second time as world objects.
constexpr int kUiLayer = 5;

Camera& MakeMainCamera() {
    SceneObject& object = SceneObject::Create("Main Camera");
    object.SetTag("MainCamera");
    // Ten units back on z, so that sprites at z = 0 lie in front of the camera.
    object.GetTransform().SetPosition({0, 0, -10});
    Camera& camera = object.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 2.25f; // 8 x 4.5 units at 16:9
    camera.backgroundColor = Color(0.08f, 0.1f, 0.2f);
    camera.cullingMask = LayerMask::Everything().Remove(kUiLayer);
    return camera;
}

// The position is in world space even with a parent, because it is set after parenting. Magenta in
// the golden scene, given the same point as its group, therefore ends up with no local offset.
SpriteRenderer& MakeSprite(const std::shared_ptr<Sprite>& aSprite, const char* aName, Vec3 aPosition, const char* aLayer, int aOrder,
                           Color aColor, Transform* aParent = nullptr) {
    SceneObject& object = SceneObject::Create(aName, aParent);
    object.GetTransform().SetPosition(aPosition);
    SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
    renderer.SetSprite(aSprite).SetColor(aColor);
    renderer.SetSortingLayerName(aLayer).SetSortingOrder(aOrder);
    return renderer;
}

} // namespace

class SceneRendering : public Testing::SceneRenderTest {
protected:
    void SetUp() override {
        Testing::SceneRenderTest::SetUp();
        // The names run from back to front. This list decides before any order inside a layer
        // does.
        SortingLayers::Configure({"Back", "Default", "Front"});
    }
    void TearDown() override {
        Testing::SceneRenderTest::TearDown();
        // The layer list is static state that outlives the fixture, so it is emptied for later
        // tests, once the world and its renderers are gone.
        SortingLayers::Configure({});
    }

    // The UI: root, orthographic UI camera drawn after the main camera, the placeholder atlas.
    UIRoot& MakeUi() {
        UIRoot& root = UIRoot::Create("UI Root", kUiLayer, 180);
        // Both the widgets and the skeleton renderer of the golden scene take this atlas from the
        // fixture. It is null until this line has run, so MakeUi must be called before them.
        _atlas = Atlas::Load(Testing::SourceDir() + "/data/UI/Atlases/Common");
        EXPECT_NE(_atlas, nullptr);
        return root;
    }

    // The position is local to the root. T needs a SetSize whose result offers SetDepth. The layer
    // is set on the widget's own object, since the main camera's mask would otherwise let it
    // through.
    template <class T>
    T& MakeWidget(UIRoot& aRoot, const char* aName, Vec2 aPosition, int aWidth, int aHeight, int aDepth) {
        SceneObject& object = SceneObject::Create(aName, &aRoot.GetTransform());
        object.SetLayer(kUiLayer);
        object.GetTransform().SetLocalPosition({aPosition.x, aPosition.y, 0});
        T& widget = object.AddComponent<T>();
        widget.SetSize(aWidth, aHeight).SetDepth(aDepth);
        return widget;
    }

    std::shared_ptr<Atlas> _atlas;
};

TEST_F(SceneRendering, GoldenSceneMatches) {
    MakeMainCamera();
    const auto square = LoadSprite("Sprites/Square", 32);
    const auto circle = LoadSprite("Sprites/Circle", 32);

    // Three sorting layers with orders: back red, default green under blue, front yellow.
    MakeSprite(square, "Back", {-3.2f, 1.0f, 0}, "Back", 0, Color(0.9f, 0.2f, 0.2f));
    MakeSprite(square, "Blue", {-2.6f, 0.6f, 0}, "Default", 1, Color(0.2f, 0.4f, 1.0f));
    // Green is created after Blue but has the lower order, so the picture is right only if the
    // order, not the time of creation, puts it underneath.
    MakeSprite(square, "Green", {-2.9f, 0.8f, 0}, "Default", 0, Color(0.2f, 0.9f, 0.3f));
    // Order -3 is below Blue's 1, yet yellow has to cover it: the layer is compared before the
    // order.
    MakeSprite(square, "Front", {-2.3f, 0.3f, 0}, "Front", -3, Color(1.0f, 0.9f, 0.1f));
    // A sorting group on the back layer: its members sort together behind the default layer,
    // and by their own keys inside (the front-layer magenta above the default-layer cyan).
    SceneObject& group = SceneObject::Create("Group");
    group.GetTransform().SetPosition({-1.4f, 1.0f, 0});
    // Order 5 lifts the whole group above the red square, which has order 0 on the same layer.
    group.AddComponent<SortingGroup>().SetSortingLayerName("Back").SetSortingOrder(5);
    MakeSprite(circle, "Magenta", {-1.4f, 1.0f, 0}, "Front", 10, Color(1.0f, 0.2f, 0.9f), &group.GetTransform());
    MakeSprite(circle, "Cyan", {-1.0f, 0.7f, 0}, "Default", -5, Color(0.2f, 1.0f, 1.0f), &group.GetTransform());
    // Even order -100 stays above the group, because Default lies over Back and the circles' own
    // layers count only inside the group.
    MakeSprite(square, "Over group", {-0.7f, 1.2f, 0}, "Default", -100, Color(0.95f, 0.95f, 0.95f))
        .GetTransform()
        .SetLocalScale({0.5f, 0.5f, 1});

    // A trail: an object moving along a curve, leaving a fading ribbon.
    SceneObject& trailObject = SceneObject::Create("Trail");
    TrailRenderer& trail = trailObject.AddComponent<TrailRenderer>();
    // The 30 frames below last 0.5 s at 1/60 s each, so with 0.6 s no part of the path has expired
    // when the picture is taken. The object moves 2/30 = 0.067 units a frame along x alone, more
    // than the 0.05 asked for between vertices.
    trail.time = 0.6f;
    trail.minVertexDistance = 0.05f;
    trail.startWidth = 0.25f;
    trail.startColor = Color(1.0f, 0.6f, 0.1f, 1.0f);
    trail.endColor = Color(1.0f, 0.2f, 0.1f, 0.0f);
    trailObject.GetTransform().SetPosition({0.5f, -1.5f, 0});

    // A seeded burst of particles.
    SceneObject& burst = SceneObject::Create("Burst");
    burst.GetTransform().SetPosition({2.6f, -0.6f, 0});
    ParticleSystem& particles = burst.AddComponent<ParticleSystem>();
    particles.sprite = LoadSprite("Sprites/Particle", 32);
    // The fixed seed makes the random speeds, sizes and directions repeat; without it no stored
    // picture could match.
    particles.settings.Seed = 3;
    particles.settings.RateOverTime = 0;
    particles.settings.Bursts = {{0.0f, 24}};
    particles.settings.StartSpeed = {1.0f, 2.5f};
    particles.settings.StartSize = {0.2f, 0.45f};
    // Both ends of the range are 2 s, four times the simulated 0.5 s, so no particle of the burst
    // has died by the last frame.
    particles.settings.StartLifetime = {2.0f, 2.0f};
    particles.settings.ShapeAngle = 70;
    particles.settings.GravityModifier = 0.1f;
    particles.settings.StartColor = Color(1.0f, 0.95f, 0.5f, 1.0f);
    particles.settings.EndColor = Color(1.0f, 0.3f, 0.1f, 0.6f);
    particles.settings.Looping = false;
    particles.Play();

    // The UI: a sliced panel, a bar filled to a quarter, and the label with a gradient.
    UIRoot& root = MakeUi();

    // A rig in its setup pose: a body, a head and an arm turned on its shoulder bone.
    const auto rig = SkeletonJson::Parse(R"({
        "name": "puppet",
        "bones": [ {"name": "root"}, {"name": "body", "parent": "root", "y": 0.5},
                   {"name": "head", "parent": "body", "y": 0.75}, {"name": "arm", "parent": "body", "x": 0.25, "y": 0.3, "rotation": -40} ],
        "slots": [ {"name": "Arm", "bone": "arm", "color": "FFD080FF", "attachment": "arm"},
                   {"name": "Body", "bone": "body", "color": "60A0FFFF", "attachment": "body"},
                   {"name": "Head", "bone": "head", "attachment": "head"} ],
        "skins": { "default": {
            "Arm": { "arm": {"type": "region", "path": "white", "x": 0.3, "width": 0.6, "height": 0.15} },
            "Body": { "body": {"type": "region", "path": "panel", "width": 0.6, "height": 1.0} },
            "Head": { "head": {"type": "region", "path": "circle", "width": 0.5, "height": 0.5, "color": "FFE0C0FF"} } } }
    })",
                                         "puppet");
    // Stops the test when the JSON does not parse, as the components below need the data. In rig
    // units the head bone lies 0.5 + 0.75 = 1.25 above the root, so the head, 0.5 high, spans 1.0
    // to 1.5 and rests on the body, which spans 0 to 1.
    ASSERT_NE(rig, nullptr);
    SceneObject& puppet = SceneObject::Create("Puppet");
    puppet.GetTransform().SetPosition({-3.0f, -2.0f, 0});
    puppet.AddComponent<SkeletonAnimationComponent>().SetSkeletonData(rig);
    // The region paths in the rig (white, panel, circle) are names of images in this atlas.
    puppet.AddComponent<SkeletonRenderer>().SetAtlas(_atlas);
    // The last argument is the depth; 0 to 3 stack the panel, the bar's back, its fill and the
    // label in that order.
    SpriteWidget& panel = MakeWidget<SpriteWidget>(root, "Panel", {80, 40}, 140, 70, 0);
    panel.SetAtlas(_atlas).SetSpriteName("panel").SetType(SpriteWidgetType::Sliced);
    SpriteWidget& back = MakeWidget<SpriteWidget>(root, "Bar back", {80, -60}, 120, 16, 1);
    back.SetAtlas(_atlas).SetSpriteName("bar_back").SetType(SpriteWidgetType::Sliced);
    // The fill is 4 smaller than its back both ways, which leaves a border of 2 on each side. At a
    // quarter, 29 of its 116 units show.
    SpriteWidget& fill = MakeWidget<SpriteWidget>(root, "Bar fill", {80, -60}, 116, 12, 2);
    fill.SetAtlas(_atlas).SetSpriteName("bar_fill").SetType(SpriteWidgetType::Filled);
    fill.SetFillAmount(0.25f);
    Label& label = MakeWidget<Label>(root, "Label", {80, 40}, 120, 50, 3);
    // The tag colours only the "a" and [-] ends it, so the gradient is tried on a coloured and on
    // an uncoloured letter.
    label.SetText("[FF0000]a[-]b");
    label.fontSize = 40;
    label.alignment = TextAlignment::Center;
    label.applyGradient = true;
    label.gradientTop = Color::White();
    label.gradientBottom = Color(0.3f, 0.3f, 1.0f);

    for (int frame = 0; frame < 30; ++frame) {
        const float t = frame / 30.0f;
        // The object moves before the step, so the trail sees the new position in that same frame.
        // In the last pass t is 29/30, which puts the object at x = 2.13.
        trailObject.GetTransform().SetPosition({0.2f + t * 2.0f, -1.6f + std::sin(t * 6.0f) * 0.5f, 0});
        Harness().Step(1);
    }
    const Image frame = Device().ReadFrame();
    // TempDir already ends in a path separator, so the file stem can be appended directly.
    const std::string stem = ::testing::TempDir() + "golden_scene";
    const auto result = CompareWithGolden(frame, Testing::SourceDir() + "/tests/platform/render/golden/scene.png", 3, stem);
    EXPECT_TRUE(result.Matches) << result.Describe() << "; see " << stem << ".actual.png and .diff.png";
}

TEST_F(SceneRendering, SameRunTwiceGivesTheSamePixels) {
    auto run = [this] {
        ParticleSystem& particles = SceneObject::Create("Burst").AddComponent<ParticleSystem>();
        particles.settings.Seed = 11;
        particles.settings.RateOverTime = 40;
        particles.settings.StartSize = {0.2f, 0.6f};
        particles.Play();
        // Twenty frames are a third of a second, in which a rate of 40 makes about 13 particles.
        Harness().Step(20);
        Image frame = Device().ReadFrame();
        Destroy(&particles.GetSceneObject());
        // Destroy takes effect at the end of a frame, so one more step has to pass before the next
        // run, or this burst would still be in its world.
        Harness().Step(1);
        return frame;
    };
    MakeMainCamera();
    const Image first = run();
    // This run begins 21 frames later than the first. Equal pixels therefore also show that the
    // result hangs on the seed and the time since Play, not on the absolute clock.
    const Image second = run();
    EXPECT_EQ(first.Pixels, second.Pixels);
}

TEST_F(SceneRendering, VisibilityCallbacksFollowTheCamera) {
    struct Watcher : SceneComponent {
        int visible = 0, invisible = 0;
        void OnBecameVisible() override { ++visible; }
        void OnBecameInvisible() override { ++invisible; }
    };
    MakeMainCamera();
    SpriteRenderer& sprite = MakeSprite(LoadSprite("Sprites/Square", 32), "Seen", {0, 0, 0}, "Default", 0, Color::White());
    // The watcher sits on the renderer's own object, which is where the visibility callbacks
    // arrive.
    Watcher& watcher = sprite.GetSceneObject().AddComponent<Watcher>();
    Harness().Step(2);
    // Two frames but a count of one: the callback marks the change and does not repeat while the
    // sprite stays in view.
    EXPECT_EQ(watcher.visible, 1);
    // This test makes no UI camera, so leaving the main camera's mask leaves the sprite with no
    // camera at all.
    sprite.GetSceneObject().SetLayer(kUiLayer); // the main camera does not draw this layer
    Harness().Step(2);
    EXPECT_EQ(watcher.invisible, 1);
    EXPECT_FALSE(sprite.IsVisible());
}

// --- image effects and the post-processing values ---

class ImageEffects : public SceneRendering {
protected:
    // A picture with every kind of colour: a hue sweep across, brightness down.
    PostProcessing& MakeScene() {
        Camera& camera = MakeMainCamera();
        const auto square = LoadSprite("Sprites/Square", 32);
        for (int i = 0; i < 8; ++i) {
            for (int j = 0; j < 4; ++j) {
                // Tile (0, 0) has hue 0 with full saturation and value, so it is pure red. Its
                // centre at (-3.5, 1.5) falls on pixel (20, 30), counted from the top left, and
                // the tests sample that tile at (20, 20).
                MakeSprite(square, "Tile", {-3.5f + i, 1.5f - j, 0}, "Default", 0,
                           Color::FromHSV(i / 8.0f, 1.0f - j * 0.2f, 1.0f - j * 0.15f));
            }
        }
        return camera.GetSceneObject().AddComponent<PostProcessing>();
    }
    // Each call advances the world by one frame. The tiles stand still, so two results differ only
    // by what was set in between.
    Image Frame() {
        Harness().Step(1);
        return Device().ReadFrame();
    }
};

TEST_F(ImageEffects, IdentityLookupChangesNoPixelAndASwappedStripDoes) {
    PostProcessing& post = MakeScene();
    const Image plain = Frame();

    post.SetLookupTexture(std::make_shared<Texture2D>(ColorLookup::IdentityStrip(16), "Identity")).SetLookupAmount(1.0f);
    EXPECT_TRUE(post.IsActive());
    EXPECT_EQ(Frame().Pixels, plain.Pixels) << "an identity table maps every colour to itself";

    // Exchanging the first and third channel of each table entry makes the lookup return red where
    // blue went in, and the other way round.
    Image swapped = ColorLookup::IdentityStrip(16);
    for (int y = 0; y < swapped.Height; ++y) {
        for (int x = 0; x < swapped.Width; ++x)
            std::swap(swapped.At(x, y)[0], swapped.At(x, y)[2]);
    }
    // The amount is still 1 from the identity case, so only the table changes here.
    post.SetLookupTexture(std::make_shared<Texture2D>(swapped, "Swapped"));
    const Image graded = Frame();
    EXPECT_NE(graded.Pixels, plain.Pixels);
    // A pure red tile turns blue.
    const uint8_t* before = plain.At(20, 20);
    const uint8_t* after = graded.At(20, 20);
    EXPECT_NEAR(after[0], before[2], 2);
    EXPECT_NEAR(after[2], before[0], 2);

    // The swapped table stays set, which proves that the amount alone can switch the grading off.
    post.SetLookupAmount(0.0f);
    EXPECT_EQ(Frame().Pixels, plain.Pixels) << "amount 0 applies nothing";
}

TEST_F(ImageEffects, StripOfTheWrongShapeWarnsAndGradesNothing) {
    PostProcessing& post = MakeScene();
    const Image plain = Frame();
    ScopedLogCapture capture;
    // One column short of the 16 x 16 = 256 that a strip of height 16 needs. The capture is opened
    // first so that it sees the warning whether it comes now or while drawing.
    post.SetLookupTexture(std::make_shared<Texture2D>(Image(255, 16), "Narrow")).SetLookupAmount(1.0f);
    EXPECT_EQ(Frame().Pixels, plain.Pixels);
    // The second frame is there for the count below: the warning must come once, not once a frame.
    EXPECT_EQ(Frame().Pixels, plain.Pixels);
    EXPECT_EQ(capture.Count("`Narrow` (255x16) is no colour lookup strip"), 1);
}

TEST_F(ImageEffects, VignetteDarkensOnlyTheCorners) {
    PostProcessing& post = MakeScene();
    const Image plain = Frame();
    post.SetVignetteColor(Color(0, 0, 0, 1));
    const Image dark = Frame();
    auto brightness = [](const Image& aImage, int aX, int aY) {
        const uint8_t* p = aImage.At(aX, aY);
        return p[0] + p[1] + p[2];
    };
    const int w = plain.Width, h = plain.Height;
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{w - 1, 0}, std::pair{0, h - 1}, std::pair{w - 1, h - 1}}) {
        // The + 1 keeps the strict comparison possible for a corner that is already black: 0 / 4 +
        // 1 leaves room for 0. A plain sum of 96 demands less than 25.
        EXPECT_LT(brightness(dark, x, y), brightness(plain, x, y) / 4 + 1) << x << "," << y;
    }
    // The middles of the top and left edges are tested for exact equality too, so the darkening
    // may not reach them at all, not even faintly.
    for (const auto& [x, y] : {std::pair{w / 2, h / 2}, std::pair{w / 2, 0}, std::pair{0, h / 2}, std::pair{w / 3, h / 3}}) {
        EXPECT_EQ(brightness(dark, x, y), brightness(plain, x, y)) << x << "," << y;
    }
}

TEST_F(ImageEffects, BlurZeroChangesNothingAndBlurSoftensEdges) {
    PostProcessing& post = MakeScene();
    const Image plain = Frame();
    post.SetBlurAmount(0.0f);
    // A blur of 0 leaves the component with nothing to do, and it has to report that as well as
    // leave the pixels alone.
    EXPECT_FALSE(post.IsActive());
    EXPECT_EQ(Frame().Pixels, plain.Pixels);
    post.SetBlurAmount(2.0f);
    EXPECT_NE(Frame().Pixels, plain.Pixels);
}

TEST_F(ImageEffects, EffectsRunInComponentOrderOnEachOthersResult) {
    // Halves every channel.
    struct Darken : ImageEffect {
        // The shader is looked up when the component is constructed, so the effect can be added
        // only while a device is open.
        Material material{Shader::Find("Kelmont/AjustColorFull")};
        void OnRenderImage(const RenderTarget& aSource, RenderTarget& aDestination) override {
            material.SetFloat("_Red_R", 0.5f).SetFloat("_Green_G", 0.5f).SetFloat("_Blue_B", 0.5f);
            Graphics::Blit(aSource.ColorTexture(), aDestination, &material);
        }
    };
    // The PostProcessing added here gets no settings, so it changes nothing and the Darken effects
    // account for the whole difference.
    MakeScene();
    const Image plain = Frame();
    Camera& camera = *Camera::Main();
    camera.GetSceneObject().AddComponent<Darken>();
    const Image once = Frame();
    // The sampled tile has 255 in red: one pass leaves about 127 and two about 63. The margin of 1
    // absorbs rounding.
    EXPECT_NEAR(once.At(20, 20)[0], plain.At(20, 20)[0] / 2, 1);
    Darken& second = camera.GetSceneObject().AddComponent<Darken>();
    EXPECT_NEAR(Frame().At(20, 20)[0], plain.At(20, 20)[0] / 4, 1) << "the second works on the first's result";
    // Only the second effect is switched off, so the frame must equal the one with a single Darken
    // to the last bit.
    second.SetEnabled(false);
    EXPECT_EQ(Frame().Pixels, once.Pixels) << "a switched-off effect does not run";
}

TEST_F(SceneRendering, MeshPropertyBlockTintsOneRendererAndLinesDraw) {
    MakeMainCamera();
    auto material = std::make_shared<Material>(Shader::Find("Sprites/Default"));
    auto mesh = std::make_shared<Mesh>();
    // A square one unit wide, so 40 pixels on screen. Index 7 in the list below points past its
    // four vertices.
    mesh->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    mesh->triangles = {0, 1, 2, 0, 2, 3, 0, 1, 7}; // the last triangle is broken and skipped
    auto makeMesh = [&](const char* aName, float aX) -> MeshRenderer& {
        SceneObject& object = SceneObject::Create(aName);
        object.GetTransform().SetPosition({aX, 1.0f, 0});
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>().SetMesh(mesh);
        // Both renderers hold the same material object, so a colour written into the material
        // itself would tint the two of them.
        renderer.SetSharedMaterial(material);
        return renderer;
    };
    makeMesh("Plain", -2.0f);
    MeshRenderer& tinted = makeMesh("Tinted", 2.0f);
    PropertyBlock block;
    block.SetVector(Shader::PropertyToId("_Color"), {1, 0, 0, 1});
    tinted.SetPropertyBlock(block);
    LineRenderer& line = SceneObject::Create("Line").AddComponent<LineRenderer>();
    line.SetPositions({{-3, -1.5f, 0}, {3, -1.5f, 0}});
    line.startWidth = line.endWidth = 0.5f;
    line.startColor = line.endColor = Color::Blue();
    // Opened after the meshes are set up, so the warning it must catch is the one raised while the
    // frame is drawn.
    ScopedLogCapture capture;
    Harness().Step(1);
    const Image frame = Device().ReadFrame();
    const uint8_t* plain = frame.At(160 - 80, 90 - 40); // 40 pixels a unit
    const uint8_t* red = frame.At(160 + 80, 90 - 40);
    EXPECT_EQ(plain[0], 255);
    EXPECT_EQ(plain[1], 255) << "the shared material stays white";
    EXPECT_EQ(red[0], 255);
    EXPECT_EQ(red[1], 0) << "the block tints only its renderer";
    // The line lies at y = -1.5, which is 60 pixels below the middle, and is 0.5 units or 20
    // pixels thick, so the sample hits its centre.
    EXPECT_EQ(frame.At(160, 90 + 60)[2], 255) << "the line";
    EXPECT_TRUE(capture.Contains("has bad triangles"));
}
