#include "game/core/text/ShortUID.h"

#include "framework/utils/KelRandom.h"

namespace Vexmire {
namespace {

char Draw() {
    // Both ends are included: the draw covers the whole alphabet.
    const int index = Kelmont::KelRandom::Range(0, static_cast<int>(ShortUID::chars.size()) - 1);
    return ShortUID::chars[static_cast<size_t>(index)];
}

} // namespace

std::string ShortUID::GetUID() {
    std::string uid;
    uid.reserve(7);
    for (int i = 0; i < 3; ++i)
        uid += Draw();
    uid += '-';
    for (int i = 0; i < 3; ++i)
        uid += Draw();
    return uid;
}

} // namespace Vexmire
