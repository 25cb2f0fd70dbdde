#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Kelmont {

/// Appends little-endian numbers and length-prefixed UTF-8 strings to a byte buffer (the binary
/// form of JSON documents).
class KelBinaryWriter {
public:
    void WriteByte(uint8_t aValue) { _bytes.push_back(aValue); }
    void WriteInt32(int32_t aValue);
    void WriteFloat(float aValue);
    void WriteDouble(double aValue);
    /// The byte length as an unsigned 7-bit-group integer (low group first), then the bytes.
    void WriteString(std::string_view aText);

    [[nodiscard]] const std::vector<uint8_t>& Bytes() const { return _bytes; }
    [[nodiscard]] std::vector<uint8_t> TakeBytes() { return std::move(_bytes); }

private:
    std::vector<uint8_t> _bytes;
};

/// Reads what KelBinaryWriter writes from a byte range it does not own (the range must outlive
/// the reader). A read past the end fails, leaves the output untouched and marks the reader failed.
class KelBinaryReader {
public:
    explicit KelBinaryReader(std::span<const uint8_t> aBytes) : _bytes(aBytes) {}

    [[nodiscard]] bool ReadByte(uint8_t& aOut);
    [[nodiscard]] bool ReadInt32(int32_t& aOut);
    [[nodiscard]] bool ReadFloat(float& aOut);
    [[nodiscard]] bool ReadDouble(double& aOut);
    /// Fails as well on a length of more than five groups or beyond the remaining bytes.
    [[nodiscard]] bool ReadString(std::string& aOut);

    [[nodiscard]] bool Failed() const { return _failed; }
    [[nodiscard]] size_t Position() const { return _position; }
    [[nodiscard]] size_t Remaining() const { return _bytes.size() - _position; }

private:
    bool Take(void* aOut, size_t aCount);

    std::span<const uint8_t> _bytes;
    size_t _position = 0;
    bool _failed = false;
};

} // namespace Kelmont
