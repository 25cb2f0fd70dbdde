/*
 * Opens on-screen keyboards through one replaceable function, held in a function-local static that
 * starts empty.
 */
#include "platform/device/ScreenKeyboard.h"

#include <utility>

namespace Platform {
namespace {

ScreenKeyboard::Opener& CurrentOpener() {
    static ScreenKeyboard::Opener opener;
    return opener;
}

} // namespace

std::shared_ptr<ScreenKeyboard> ScreenKeyboard::Open(const std::string& aText) {
    const Opener& opener = CurrentOpener();
    // Calling an empty std::function throws, so the test turns a missing opener into a null
    // result.
    return opener ? opener(aText) : nullptr;
}

bool ScreenKeyboard::IsSupported() { return static_cast<bool>(CurrentOpener()); }

void ScreenKeyboard::SetOpener(Opener aOpener) { CurrentOpener() = std::move(aOpener); }

} // namespace Platform
