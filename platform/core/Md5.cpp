/*
 * Hashes bytes to an MD5 digest through OpenSSL's EVP calls and can spell it as hexadecimal text;
 * a failure is logged and yields a zeroed digest, so HashHex then returns 32 zeros.
 */
#include "platform/core/Md5.h"

#include <openssl/evp.h>

#include <memory>

#include "platform/core/LogSink.h"

namespace Platform {

Md5::Digest Md5::Hash(std::string_view aBytes) {
    Digest digest{};
    // The deleter frees the context on each return path, including failure.
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned int size = 0;
    if (context == nullptr || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), aBytes.data(), aBytes.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest.data(), &size) != 1 || size != digest.size()) {
        LogSink::Write(LogSeverity::Warning, "[Md5] The digest could not be made; zeros stand in for it.");
        return Digest{};
    }
    return digest;
}

std::string Md5::HashHex(std::string_view aBytes, bool aUpperCase) {
    const char* digits = aUpperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    text.reserve(32);
    for (const uint8_t byte : Hash(aBytes)) {
        // High half first, so byte 0x3A reads "3a".
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

} // namespace Platform
