#pragma once
#include <string>
#include <string_view>

namespace Platform::TextCodec {

/// UTF-8 to UTF-16 code units. Malformed bytes become U+FFFD; nothing throws.
[[nodiscard]] std::u16string Utf8ToUtf16(std::string_view aText);

/// UTF-8 to code points. Malformed bytes become U+FFFD; nothing throws.
[[nodiscard]] std::u32string Utf8ToUtf32(std::string_view aText);

/// UTF-16 code units to UTF-8. A lone surrogate becomes U+FFFD.
[[nodiscard]] std::string Utf16ToUtf8(std::u16string_view aText);

/// Appends the UTF-8 form of one code point (U+FFFD for values outside Unicode or surrogates).
void AppendUtf8(std::string& aOut, char32_t aCodePoint);

} // namespace Platform::TextCodec
