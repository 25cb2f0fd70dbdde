#include <istream>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "framework/json/KelBinaryStream.h"
#include "framework/json/KelJSON.h"
#include "framework/json/KelJSONArray.h"
#include "framework/json/KelJSONBinaryTag.h"
#include "framework/json/KelJSONData.h"
#include "framework/json/KelJSONObject.h"
#include "framework/log/K.h"

namespace Kelmont {
namespace {

constexpr std::string_view kTruncated = "KelJSON Deserialize: The data ends before the document does.";
constexpr std::string_view kBadCount = "KelJSON Deserialize: Negative element count ";
constexpr std::string_view kUnknownTag = "KelJSON Deserialize: Unknown tag ";
constexpr std::string_view kTooDeep = "KelJSON Deserialize: Containers nested too deep.";

// Reads one node after another; the first failure stops the walk and is kept as the message.
class BinaryParser {
public:
    explicit BinaryParser(std::span<const uint8_t> aBytes) : _reader(aBytes) {}

    KelJSONResult Run() {
        KelJSONNode root = ReadNode(0);
        if (!_error.empty()) {
            K::Error(_error);
            return KelJSONResult::Failure(_error);
        }
        return KelJSONResult::Success(root);
    }

private:
    KelJSONNode Fail(std::string aMessage) {
        if (_error.empty()) _error = std::move(aMessage);
        return {};
    }

    KelJSONNode Truncated() { return Fail(std::string(kTruncated)); }

    /// A count of nodes to follow. A huge count is read node by node and fails where the data ends,
    /// so nothing is reserved up front.
    bool ReadCount(int32_t& aCount) {
        if (!_reader.ReadInt32(aCount)) {
            Truncated();
            return false;
        }
        if (aCount < 0) {
            Fail(std::string(kBadCount) + std::to_string(aCount) + ".");
            return false;
        }
        return true;
    }

    KelJSONNode ReadNode(int aDepth) {
        uint8_t tag = 0;
        if (!_reader.ReadByte(tag)) return Truncated();
        switch (static_cast<KelJSONBinaryTag>(tag)) {
        case KelJSONBinaryTag::Array: return ReadArray(aDepth);
        case KelJSONBinaryTag::Object: return ReadObject(aDepth);
        case KelJSONBinaryTag::Value: {
            std::string text;
            if (!_reader.ReadString(text)) return Truncated();
            return KelJSONNode(KelJSONData::Create(text));
        }
        case KelJSONBinaryTag::IntValue: {
            int32_t value = 0;
            if (!_reader.ReadInt32(value)) return Truncated();
            return KelJSONNode(KelJSONData::CreateInt(value));
        }
        case KelJSONBinaryTag::DoubleValue: {
            double value = 0;
            if (!_reader.ReadDouble(value)) return Truncated();
            return KelJSONNode(KelJSONData::CreateDouble(value));
        }
        case KelJSONBinaryTag::BoolValue: {
            uint8_t value = 0;
            if (!_reader.ReadByte(value)) return Truncated();
            return KelJSONNode(KelJSONData::CreateBool(value != 0));
        }
        case KelJSONBinaryTag::FloatValue: {
            float value = 0;
            if (!_reader.ReadFloat(value)) return Truncated();
            return KelJSONNode(KelJSONData::CreateFloat(value));
        }
        }
        return Fail(std::string(kUnknownTag) + std::to_string(tag));
    }

    KelJSONNode ReadArray(int aDepth) {
        if (aDepth >= KelJSON::kMaxDepth) return Fail(std::string(kTooDeep));
        int32_t count = 0;
        if (!ReadCount(count)) return {};
        auto array = KelJSONArray::Create();
        for (int32_t i = 0; i < count; ++i) {
            KelJSONNode element = ReadNode(aDepth + 1);
            if (!_error.empty()) return {};
            array->Add(element);
        }
        return KelJSONNode(array);
    }

    KelJSONNode ReadObject(int aDepth) {
        if (aDepth >= KelJSON::kMaxDepth) return Fail(std::string(kTooDeep));
        int32_t count = 0;
        if (!ReadCount(count)) return {};
        auto object = KelJSONObject::Create();
        for (int32_t i = 0; i < count; ++i) {
            std::string key;
            if (!_reader.ReadString(key)) return Truncated();
            KelJSONNode value = ReadNode(aDepth + 1);
            if (!_error.empty()) return {};
            object->Add(key, value);
        }
        return KelJSONNode(object);
    }

    KelBinaryReader _reader;
    std::string _error;
};

} // namespace

KelJSONResult KelJSON::LoadFromBytes(std::span<const uint8_t> aBytes) { return BinaryParser(aBytes).Run(); }

KelJSONResult KelJSON::LoadFromStream(std::istream& aStream) {
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(aStream)), std::istreambuf_iterator<char>());
    return LoadFromBytes(bytes);
}

} // namespace Kelmont
