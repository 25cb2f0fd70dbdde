#pragma once
#include <string>

#include "framework/utils/KelRandom.h"

namespace Vexmire {

class TextLoader;

/// While one lives, the draws of the hero's remarks come from their own stream: whether he speaks
/// changes what the player sees, never the play's draws of a seeded run.
class SpeechDraws : public Kelmont::KelStreamDraws {
public:
    SpeechDraws() : KelStreamDraws("Phrases") {}
};

/// The text of a remark's key in the current language; the key itself without a text loader.
[[nodiscard]] std::string SpeechText(const TextLoader* aTextLoader, const std::string& aKey);

} // namespace Vexmire
