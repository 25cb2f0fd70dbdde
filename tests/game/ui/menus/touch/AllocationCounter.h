#pragma once

namespace TouchTest {

/// Allocations through the global `operator new` of this test program so far.
[[nodiscard]] long Allocations();

} // namespace TouchTest
