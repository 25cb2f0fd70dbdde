#include <fstream>
#include <ostream>
#include <string>

#include "framework/json/KelBase64.h"
#include "framework/json/KelJSON.h"
#include "framework/log/K.h"
#include "platform/core/Files.h"

// The file, stream and Base64 helpers of documents. Every failure is logged and reported to the
// caller; nothing throws.
namespace Kelmont {
namespace {

bool WriteFailed(const std::string& aError) {
    K::Warning(aError + " Nothing written.", "[KelJSON]");
    return false;
}

KelJSONResult NotFound(const std::string& aMessage) {
    K::Error(aMessage);
    return KelJSONResult::Failure(aMessage);
}

} // namespace

std::string KelJSONNode::SaveToBase64() const {
    const std::vector<uint8_t> bytes = SaveToBytes();
    return KelBase64::Encode(bytes);
}

bool KelJSONNode::SaveToStream(std::ostream& aStream) const {
    const std::vector<uint8_t> bytes = SaveToBytes();
    aStream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(aStream);
}

bool KelJSONNode::SaveToFileAsText(const std::string& aFileName) const {
    std::string error;
    // Atomic, so a crash while saving leaves the previous document rather than half of the new one.
    return Platform::Files::WriteAtomic(aFileName, Export(""), &error) || WriteFailed(error);
}

bool KelJSONNode::SaveToFileAsStream(const std::string& aFileName) const {
    std::string error;
    const std::string folder = Platform::Files::Parent(aFileName);
    if (!folder.empty() && !Platform::Files::CreateDirectories(folder, &error))
        return WriteFailed(error);
    // From the start of the file without truncating it: readers stop after the root node.
    std::fstream file(aFileName, std::ios::binary | std::ios::in | std::ios::out);
    if (!file.is_open())
        file.open(aFileName, std::ios::binary | std::ios::out);
    const std::vector<uint8_t> bytes = SaveToBytes();
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    return file ? true : WriteFailed("Cannot write `" + aFileName + "`.");
}

KelJSONResult KelJSON::LoadFromBase64(std::string_view aBase64) {
    const auto bytes = KelBase64::Decode(aBase64);
    if (!bytes) {
        const std::string message = "KelJSON LoadFromBase64: The text is not valid Base64.";
        K::Error(message);
        return KelJSONResult::Failure(message);
    }
    return LoadFromBytes(*bytes);
}

KelJSONResult KelJSON::LoadFromFileAsText(const std::string& aFileName) {
    const auto text = Platform::Files::IsFile(aFileName) ? Platform::Files::ReadText(aFileName) : std::nullopt;
    if (!text)
        return NotFound("KelJSONItem LoadFromTextFile: File `" + aFileName + "` not found.");
    // Every line, joined without separator.
    std::string joined;
    joined.reserve(text->size());
    for (const char c : *text) {
        if (c != '\n' && c != '\r')
            joined += c;
    }
    return Parse(joined);
}

KelJSONResult KelJSON::LoadFromFileAsStream(const std::string& aFileName) {
    const auto bytes = Platform::Files::IsFile(aFileName) ? Platform::Files::ReadBytes(aFileName) : std::nullopt;
    if (!bytes)
        return NotFound("KelJSONItem LoadFromStreamFile: File `" + aFileName + "` not found.");
    return LoadFromBytes(*bytes);
}

} // namespace Kelmont
