#include <filesystem>
#include <fstream>
#include <string>

#include "framework/json/KelBase64.h"
#include "framework/json/KelJSON.h"
#include "framework/log/K.h"

// The file, stream and Base64 helpers of documents. Every failure is logged and reported to the
// caller; nothing throws.
namespace Kelmont {
namespace {

bool CreateFolderOf(const std::string& aFileName) {
    const std::filesystem::path folder = std::filesystem::path(aFileName).parent_path();
    if (folder.empty()) return true;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        K::Warning("Cannot create the folder `" + folder.string() + "` (" + error.message() + "); nothing written.", "[KelJSON]");
        return false;
    }
    return true;
}

bool WriteFailed(const std::string& aFileName) {
    K::Warning("Cannot write `" + aFileName + "`.", "[KelJSON]");
    return false;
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
    if (!CreateFolderOf(aFileName)) return false;
    std::ofstream file(aFileName, std::ios::binary | std::ios::trunc);
    const std::string text = Export("");
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.close();
    return file ? true : WriteFailed(aFileName);
}

bool KelJSONNode::SaveToFileAsStream(const std::string& aFileName) const {
    if (!CreateFolderOf(aFileName)) return false;
    // From the start of the file without truncating it: readers stop after the root node.
    std::fstream file(aFileName, std::ios::binary | std::ios::in | std::ios::out);
    if (!file.is_open()) file.open(aFileName, std::ios::binary | std::ios::out);
    const std::vector<uint8_t> bytes = SaveToBytes();
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    return file ? true : WriteFailed(aFileName);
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
    std::ifstream file(aFileName, std::ios::binary);
    std::error_code error;
    if (!file.is_open() || !std::filesystem::is_regular_file(aFileName, error)) {
        const std::string message = "KelJSONItem LoadFromTextFile: File `" + aFileName + "` not found.";
        K::Error(message);
        return KelJSONResult::Failure(message);
    }
    std::string joined;
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        joined += line;
    }
    return Parse(joined);
}

KelJSONResult KelJSON::LoadFromFileAsStream(const std::string& aFileName) {
    std::ifstream file(aFileName, std::ios::binary);
    std::error_code error;
    if (!file.is_open() || !std::filesystem::is_regular_file(aFileName, error)) {
        const std::string message = "KelJSONItem LoadFromStreamFile: File `" + aFileName + "` not found.";
        K::Error(message);
        return KelJSONResult::Failure(message);
    }
    return LoadFromStream(file);
}

} // namespace Kelmont
