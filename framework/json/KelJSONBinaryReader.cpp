/*
 * Rebuilds a node tree from its binary form by recursive descent. LoadFromStream gathers the
 * stream into a buffer and passes it to LoadFromBytes, which runs a BinaryParser over it. Inside
 * the parser, ReadNode picks a branch by the tag byte, and ReadArray and ReadObject call it again
 * for each child. All of them share one reader position and one error text, so fields must be read
 * in exactly the order they were written. After a failure each level returns an empty node, and
 * Run discards the partial tree.
 */
#include <istream>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/BinaryStream.h"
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
    explicit BinaryParser(std::span<const uint8_t> aBytes) : _reader(aBytes.data(), aBytes.size()) {}

    KelJSONResult Run() {
        KelJSONNode root = ReadNode(0);
        // The error text, not the returned node, decides between success and failure. Logging
        // here, at the root, gives one log entry per document however deep the failure happened.
        if (!_error.empty()) {
            K::Error(_error);
            return KelJSONResult::Failure(_error);
        }
        return KelJSONResult::Success(root);
    }

private:
    KelJSONNode Fail(std::string aMessage) {
        // Only the first message is kept, as it names the cause nearest to the bad data.
        if (_error.empty())
            _error = std::move(aMessage);
        return {};
    }

    KelJSONNode Truncated() { return Fail(std::string(kTruncated)); }

    /// A count of nodes to follow. A huge count is read node by node and fails where the data ends,
    /// so nothing is reserved up front.
    bool ReadCount(int32_t& aCount) {
        aCount = _reader.ReadInt32();
        // The failure flag is tested before the count is judged, so a read past the end is
        // reported as truncation and not as a negative count.
        if (_reader.Failed()) {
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
        const uint8_t tag = _reader.ReadByte();
        if (_reader.Failed())
            return Truncated();
        // The enumeration has a fixed underlying type, so casting an unknown byte is well defined.
        // Such a byte matches no case and drops through to the failure after the switch: a tag of
        // 9 reports "Unknown tag 9".
        switch (static_cast<KelJSONBinaryTag>(tag)) {
        case KelJSONBinaryTag::Array: return ReadArray(aDepth);
        case KelJSONBinaryTag::Object: return ReadObject(aDepth);
        case KelJSONBinaryTag::Value: {
            const std::string text = _reader.ReadString();
            if (_reader.Failed())
                return Truncated();
            return KelJSONNode(KelJSONData::Create(text));
        }
        case KelJSONBinaryTag::IntValue: {
            const int32_t value = _reader.ReadInt32();
            if (_reader.Failed())
                return Truncated();
            return KelJSONNode(KelJSONData::CreateInt(value));
        }
        case KelJSONBinaryTag::DoubleValue: {
            const double value = _reader.ReadDouble();
            if (_reader.Failed())
                return Truncated();
            return KelJSONNode(KelJSONData::CreateDouble(value));
        }
        case KelJSONBinaryTag::BoolValue: {
            const uint8_t value = _reader.ReadByte();
            if (_reader.Failed())
                return Truncated();
            return KelJSONNode(KelJSONData::CreateBool(value != 0));
        }
        case KelJSONBinaryTag::FloatValue: {
            const float value = _reader.ReadFloat();
            if (_reader.Failed())
                return Truncated();
            return KelJSONNode(KelJSONData::CreateFloat(value));
        }
        }
        return Fail(std::string(kUnknownTag) + std::to_string(tag));
    }

    KelJSONNode ReadArray(int aDepth) {
        // The root is at depth 0, so with a limit of 512 the containers at depths 0 to 511 are
        // read and one at depth 512 fails. Scalars are not checked, since they do not recurse.
        if (aDepth >= KelJSON::kMaxDepth)
            return Fail(std::string(kTooDeep));
        int32_t count = 0;
        if (!ReadCount(count))
            return {};
        auto array = KelJSONArray::Create();
        for (int32_t i = 0; i < count; ++i) {
            KelJSONNode element = ReadNode(aDepth + 1);
            // The error must be checked before the node is added: after a failure the node is
            // empty and Add would silently skip it, while the loop went on reading from a broken
            // position.
            if (!_error.empty())
                return {};
            array->Add(element);
        }
        return KelJSONNode(array);
    }

    KelJSONNode ReadObject(int aDepth) {
        if (aDepth >= KelJSON::kMaxDepth)
            return Fail(std::string(kTooDeep));
        int32_t count = 0;
        if (!ReadCount(count))
            return {};
        auto object = KelJSONObject::Create();
        for (int32_t i = 0; i < count; ++i) {
            // A member is stored as its key text followed by its value node. The key is read in a
            // statement of its own because the order in which function arguments are evaluated is
            // not fixed.
            const std::string key = _reader.ReadString();
            if (_reader.Failed())
                return Truncated();
            KelJSONNode value = ReadNode(aDepth + 1);
            if (!_error.empty())
                return {};
            object->Add(key, value);
        }
        return KelJSONNode(object);
    }

    // Shared by the whole recursion: each read moves it on, so a child leaves it at the start of
    // its next sibling.
    Platform::BinaryReader _reader;
    std::string _error;
};

} // namespace

KelJSONResult KelJSON::LoadFromBytes(std::span<const uint8_t> aBytes) { return BinaryParser(aBytes).Run(); }

KelJSONResult KelJSON::LoadFromStream(std::istream& aStream) {
    // Takes everything from the stream's current position to its end. Stream buffer iterators do
    // not skip whitespace, which matters for binary data, and the extra parentheses keep the line
    // from being parsed as a function declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(aStream)), std::istreambuf_iterator<char>());
    return LoadFromBytes(bytes);
}

} // namespace Kelmont
