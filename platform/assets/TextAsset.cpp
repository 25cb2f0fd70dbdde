/*
 * Strips a UTF-8 byte-order mark when the contents are read as text, and registers one shared
 * loader for both file extensions.
 */
#include "platform/assets/TextAsset.h"

#include <mutex>

#include "platform/assets/Assets.h"

namespace Platform {

std::string_view TextAsset::Text() const {
    // The view points into `_contents`, so it must not outlive this asset.
    std::string_view text(_contents);
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    return text;
}

void TextAsset::RegisterFileKinds() {
    static std::once_flag once;
    std::call_once(once, [] {
        const Assets::Loader loader = [](const std::string&, const std::string&, const std::string& aBytes) -> std::shared_ptr<Object> {
            return std::make_shared<TextAsset>(aBytes);
        };
        Assets::RegisterLoader(".txt", loader);
        Assets::RegisterLoader(".bytes", loader);
    });
}

} // namespace Platform

PLATFORM_REGISTER_TYPE(Platform::TextAsset)
