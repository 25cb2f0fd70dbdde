/*
 * Checks the draw order: layer, then order, then distance with the farther first, and groups that
 * sort as one unit. The layer names are shared static state, so both tests set them at the start
 * and clear them at the end.
 */
#include <gtest/gtest.h>

#include "platform/core/LogSink.h"
#include "platform/render/Material.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/SortingLayers.h"

using namespace Platform;

TEST(RenderQueue, SortsByLayerOrderThenDistanceAndKeepsGroupsTogether) {
    SortingLayers::Configure({"Background", "Default", "Foreground"});
    const int back = SortingLayers::IndexOf("Background");
    const int fore = SortingLayers::IndexOf("Foreground");
    Material material;
    RenderQueue queue;
    queue.Add({fore, 0, 0}, material, nullptr); // 0
    queue.Add({back, 5, 0}, material, nullptr); // 1
    queue.Add({back, 1, 3}, material, nullptr); // 2: same layer and order as 3, farther
    queue.Add({back, 1, 1}, material, nullptr); // 3
    const SortKey group{back, 2, 0};
    queue.Add({fore, 9, 0}, material, nullptr, nullptr, &group, 77); // 4: inside the group its own key counts
    queue.Add({back, 2, 0}, material, nullptr);                      // 5: ties with the group, queued after it
    queue.Add({back, 0, 0}, material, nullptr, nullptr, &group, 77); // 6
    // 4 and 6 share group 77 and stand where its key {back, 2, 0} puts them; between themselves
    // their own keys count, so 6 on the back layer precedes 4.
    EXPECT_EQ(queue.SortedOrder(), (std::vector<size_t>{2, 3, 6, 4, 5, 1, 0}));
    SortingLayers::Configure({});
}

TEST(SortingLayers, UnknownNameWarnsOnceAndDrawsAsDefault) {
    SortingLayers::Configure({"Back"});
    ScopedLogCapture capture;
    EXPECT_EQ(SortingLayers::IndexOf("Nope"), SortingLayers::IndexOf("Default"));
    EXPECT_EQ(SortingLayers::IndexOf("Nope"), 0);
    EXPECT_EQ(capture.Count("Unknown sorting layer `Nope`"), 1);
    // Default is not in the configured list yet takes index 0, which puts Back at 1.
    EXPECT_EQ(SortingLayers::IndexOf("Back"), 1);
    SortingLayers::Configure({});
}
