#include <gtest/gtest.h>

#include <memory>

#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderHooks.h"
#include "platform/testing/CountingNew.h"
#include "tests/game/core/boot/BootFixture.h"
#include "tests/platform/render/RenderTestSupport.h"

// Counts the C++ heap allocations of this test executable (platform/testing/CountingNew.h).

namespace Vexmire::Testing {
namespace {

class SteadyFrameAllocationTest : public BootFixture {
protected:
    void SetUp() override {
        ::Testing::UseSingleThreadedRasteriser();
        BootFixture::SetUp();
        _device = Platform::GraphicsDevice::OpenHeadless(640, 360);
        ASSERT_NE(_device, nullptr) << "no headless OpenGL 3.3 context";
        _hooks = std::make_unique<Platform::RenderHooks>(*_device);
    }
    void TearDown() override {
        BootFixture::TearDown();
        _hooks.reset();
        _device.reset();
    }

    std::unique_ptr<Platform::GraphicsDevice> _device;
    std::unique_ptr<Platform::RenderHooks> _hooks;
};

TEST_F(SteadyFrameAllocationTest, ADrawnLobbyFrameAllocatesAlmostNothing) {
    LoadBoot();
    ASSERT_TRUE(BootToLobby());
    _harness->Step(300); // the lobby's opening animations are over; its ambience and trails keep going
    constexpr int kFrames = 120;
    const int64_t before = Platform::CountingNew::Allocations();
    _harness->Step(kFrames);
    const int64_t made = Platform::CountingNew::Allocations() - before;
    // Frames reuse their geometry, lists and scratch (they made over 300 allocations each before);
    // what is left is under four a frame: a trail's point queue growing a block now and then and
    // one input list.
    EXPECT_LE(made, 5 * kFrames) << made << " allocations in " << kFrames << " drawn frames";
    EXPECT_GT(_device->Batch().DrawCallCount(), 0) << "the frames were drawn";
}

} // namespace
} // namespace Vexmire::Testing
