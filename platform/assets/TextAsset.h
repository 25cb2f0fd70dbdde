#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "platform/assets/Asset.h"

namespace Platform {

/// A file's contents, as text and as bytes, loaded by resource path from a ".txt" or ".bytes"
/// file ("Data/notes" is data/Data/notes.txt).
class TextAsset : public Asset {
public:
    TextAsset() = default;
    explicit TextAsset(std::string aContents) : _contents(std::move(aContents)) {}

    /// The contents as UTF-8 text, without a leading byte-order mark.
    [[nodiscard]] std::string_view Text() const;
    /// The contents exactly as stored.
    [[nodiscard]] std::span<const uint8_t> Bytes() const { return {reinterpret_cast<const uint8_t*>(_contents.data()), _contents.size()}; }

    /// Makes ".txt" and ".bytes" files loadable by `Assets`; the first caller does it, the rest
    /// return at once.
    static void RegisterFileKinds();

    static void Describe(TypeBuilder<TextAsset>& aType) {
        aType.Base<Asset>();
        aType.Name("TextAsset");
    }

private:
    std::string _contents;
};

} // namespace Platform
