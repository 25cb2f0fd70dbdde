/*
 * Checks the form of generated text keys and the component that stores a new key and copies it to
 * the clipboard.
 */
#include <gtest/gtest.h>

#include <set>

#include "framework/utils/KelRandom.h"
#include "game/core/text/ShortUID.h"
#include "game/core/text/ShortUIDMono.h"
#include "platform/device/Device.h"
#include "platform/scene/SceneObject.h"

using namespace Vexmire;

TEST(ShortUID, KeysHaveThreeAlphabetCharactersAHyphenAndThreeMore) {
    std::set<char> seen;
    // Six characters from each of 2000 keys make 12000 draws, about 333 for each of 36 characters
    // if they are drawn evenly, so a missing character is practically impossible by chance.
    for (int i = 0; i < 2000; ++i) {
        const std::string uid = ShortUID::GetUID();
        ASSERT_EQ(uid.size(), 7u) << uid;
        ASSERT_EQ(uid[3], '-') << uid;
        for (const size_t at : {0u, 1u, 2u, 4u, 5u, 6u}) {
            ASSERT_NE(ShortUID::chars.find(uid[at]), std::string_view::npos) << uid;
            seen.insert(uid[at]);
        }
    }
    // Both ends of the alphabet are drawn.
    EXPECT_TRUE(seen.count('1'));
    EXPECT_TRUE(seen.count('M'));
    EXPECT_EQ(seen.size(), 36u);
}

TEST(ShortUID, TheAuthoringComponentKeepsAndCopiesTheKey) {
    // The clipboard belongs to the device state shared by tests, so it is reset before and after.
    Platform::Device::Reset();
    const auto object = Platform::SceneObject::CreateDetached("Texts");
    auto& mono = object->AddComponent<ShortUIDMono>();
    EXPECT_TRUE(mono.newUID.empty());
    mono.GenerateUID();
    EXPECT_EQ(mono.newUID.size(), 7u);
    EXPECT_EQ(Platform::Device::ClipboardText(), mono.newUID);
    Platform::Device::Reset();
}
