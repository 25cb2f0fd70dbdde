#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/GraphicsDevice.h"

namespace Testing {

/// Opens one headless graphics device for a test and closes it afterwards.
class HeadlessRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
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

} // namespace Testing
