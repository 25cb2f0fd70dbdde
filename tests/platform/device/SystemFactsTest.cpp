/*
 * Checks the snapshot of machine and product facts that SystemFacts::Read returns. Graphics name
 * and memory are the exception to reading the system: they are handed in through SetGraphics, kept
 * statically, and show up in later reads.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/device/SystemFacts.h"
#include "tests/support/FreshStateTest.h"

using Platform::SystemFacts;

namespace {

class SystemFactsTest : public Testing::FreshStateTest {
protected:
    // Clears the shared graphics entry, which would otherwise outlast the test.
    void TearDown() override { SystemFacts::SetGraphics({}, 0); }
};

TEST_F(SystemFactsTest, EveryTextIsFilledAndTheFiguresAreNeverNegative) {
    const SystemFacts facts = SystemFacts::Read();
    for (const std::string* text : {&facts.productName, &facts.identifier, &facts.deviceName, &facts.deviceModel, &facts.operatingSystem,
                                    &facts.processorType, &facts.graphicsDevice})
        EXPECT_FALSE(text->empty());
    EXPECT_EQ(facts.productName, "Vexmire");
    EXPECT_GE(facts.processorCount, 1);
    // Zero passes for frequency and graphics memory, but not for processor count or system memory.
    EXPECT_GE(facts.processorFrequency, 0);
    EXPECT_GT(facts.systemMemory, 0);
    EXPECT_GE(facts.graphicsMemory, 0);
}

TEST_F(SystemFactsTest, TheGraphicsDeviceIsTheOneOpenedLastOrUnknown) {
    SystemFacts::SetGraphics("Test Renderer", 512);
    EXPECT_EQ(SystemFacts::Read().graphicsDevice, "Test Renderer");
    EXPECT_EQ(SystemFacts::Read().graphicsMemory, 512);
    // An empty name is reported as "unknown", so the text is still filled.
    SystemFacts::SetGraphics("", 0);
    EXPECT_EQ(SystemFacts::Read().graphicsDevice, "unknown");
    EXPECT_EQ(SystemFacts::Read().graphicsMemory, 0);
}

} // namespace
