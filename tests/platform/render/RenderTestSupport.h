#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/GraphicsDevice.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderHooks.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureFiles.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/FreshStateTest.h"
#include "tests/support/TestSupport.h"

namespace Testing {

/// The software rasteriser draws on the calling thread in tests: small frames gain nothing from
/// its worker threads, and threads still winding down at exit can trip the leak checker.
inline void UseSingleThreadedRasteriser() { setenv("LP_NUM_THREADS", "0", 0); }

/// Opens one headless graphics device for a test and closes it afterwards.
class HeadlessRenderTest : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        UseSingleThreadedRasteriser();
        _device = Platform::GraphicsDevice::OpenHeadless(FrameWidth(), FrameHeight());
        ASSERT_NE(_device, nullptr) << "no headless OpenGL 3.3 context";
    }
    void TearDown() override { _device.reset(); }
    virtual int FrameWidth() const { return 64; }
    virtual int FrameHeight() const { return 36; }
    Platform::GraphicsDevice& Device() { return *_device; }

private:
    std::unique_ptr<Platform::GraphicsDevice> _device;
};

/// A headless engine with rendering: the test harness (stepped clock, empty world), a graphics
/// device of the given frame size and the render hooks in the frame loop.
class SceneRenderTest : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        UseSingleThreadedRasteriser();
        _harness = std::make_unique<Platform::TestHarness>();
        _device = Platform::GraphicsDevice::OpenHeadless(FrameWidth(), FrameHeight());
        ASSERT_NE(_device, nullptr) << "no headless OpenGL 3.3 context";
        _hooks = std::make_unique<Platform::RenderHooks>(*_device);
    }
    void TearDown() override {
        _harness.reset(); // the world goes first: its renderers hold textures of the device
        _hooks.reset();
        _device.reset();
    }
    virtual int FrameWidth() const { return 320; }
    virtual int FrameHeight() const { return 180; }
    Platform::GraphicsDevice& Device() { return *_device; }
    Platform::TestHarness& Harness() { return *_harness; }

    /// A sprite from a PNG under data/ ("Sprites/Square") at its own pixels per unit, sampled
    /// texel for texel; fails the test when it is missing.
    static std::shared_ptr<Platform::Sprite> LoadSprite(const std::string& aResource, float aPixelsPerUnit) {
        auto texture = Platform::TextureFiles::LoadTexture(SourceDir() + "/data/" + aResource);
        EXPECT_NE(texture, nullptr) << aResource;
        if (texture)
            texture->SetFilterMode(Platform::FilterMode::Point);
        return Platform::Sprite::FromTexture(texture, aPixelsPerUnit, aResource);
    }

private:
    std::unique_ptr<Platform::TestHarness> _harness;
    std::unique_ptr<Platform::GraphicsDevice> _device;
    std::unique_ptr<Platform::RenderHooks> _hooks;
};

} // namespace Testing
