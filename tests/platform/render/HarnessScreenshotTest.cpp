/*
 * Checks that a harness screenshot is the renderer's current frame, written as a PNG, and that
 * without a renderer it fails with a warning and writes no file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/LogSink.h"
#include "platform/render/Graphics.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderHooks.h"
#include "platform/testing/TestHarness.h"
#include "tests/platform/render/RenderTestSupport.h"

using namespace Platform;

using HarnessScreenshot = Testing::HeadlessRenderTest;

// The harness takes its screenshots from the renderer plugged into the frame loop, and only
// while one is.
TEST_F(HarnessScreenshot, WritesTheFrameOfTheRendererInTheLoopAndWarnsWithoutOne) {
    TestHarness harness;
    const std::string shot = harness.TemporaryDir() + "/shot.png";
    {
        // hooks plugs the device in for as long as it lives; the end of the block unplugs it, and
        // the second half of the test depends on that.
        RenderHooks hooks(Device());
        Graphics::Clear(Device().Frame(), 1, 0, 0, 1);
        ASSERT_TRUE(harness.Screenshot(shot));
        const auto image = PngFile::Read(shot);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->Width, Device().FrameWidth());
        EXPECT_EQ(image->Height, Device().FrameHeight());
        // PNG is lossless, so the file must give back exactly the bytes that ReadFrame returns.
        EXPECT_EQ(image->Pixels, Device().ReadFrame().Pixels);
        EXPECT_EQ(image->At(10, 10)[0], 255);
        EXPECT_EQ(image->At(10, 10)[1], 0);
    }
    ScopedLogCapture capture;
    const std::string none = harness.TemporaryDir() + "/none.png";
    EXPECT_FALSE(harness.Screenshot(none));
    EXPECT_TRUE(capture.Contains("No renderer is plugged into the frame loop"));
    EXPECT_FALSE(std::filesystem::exists(none));
}
