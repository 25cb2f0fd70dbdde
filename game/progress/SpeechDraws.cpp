/*
 * Turns a remark's key into the text to show.
 */
#include "game/progress/SpeechDraws.h"

#include "game/core/text/TextLoader.h"

namespace Vexmire {

std::string SpeechText(const TextLoader* aTextLoader, const std::string& aKey) {
    return aTextLoader != nullptr ? aTextLoader->Get(aKey) : aKey;
}

} // namespace Vexmire
