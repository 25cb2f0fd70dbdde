#include <gtest/gtest.h>

#include "platform/core/Culture.h"

namespace {

// The document tests state their expected texts with a point for decimals: they start from the
// invariant culture whatever locale the machine runs in, and the culture tests switch it themselves.
class InvariantCultureEnvironment : public ::testing::Environment {
public:
    void SetUp() override { Platform::Culture::SetCurrent(Platform::Culture::Invariant()); }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new InvariantCultureEnvironment);

} // namespace
