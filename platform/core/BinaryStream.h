#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

/// Appends little-endian numbers and length-prefixed UTF-8 strings to a byte buffer.
class BinaryWriter {
public:
    BinaryWriter& WriteByte(uint8_t aValue);
    BinaryWriter& WriteBool(bool aValue) { return WriteByte(aValue ? 1 : 0); }
    BinaryWriter& WriteInt32(int32_t aValue);
    BinaryWriter& WriteUInt32(uint32_t aValue);
    BinaryWriter& WriteInt64(int64_t aValue);
    BinaryWriter& WriteFloat(float aValue);
    BinaryWriter& WriteDouble(double aValue);
    /// An unsigned integer in 7-bit groups, low group first, the high bit set on all but the last byte.
    BinaryWriter& Write7BitEncoded(uint32_t aValue);
    /// The byte length (7-bit encoded), then the bytes.
    BinaryWriter& WriteString(std::string_view aText);
    BinaryWriter& WriteBytes(const void* aData, size_t aSize);

    [[nodiscard]] const std::vector<uint8_t>& Bytes() const { return _bytes; }
    [[nodiscard]] std::vector<uint8_t> TakeBytes() { return std::move(_bytes); }

private:
    std::vector<uint8_t> _bytes;
};

/// Reads what BinaryWriter writes. A read past the end, or a malformed length, yields 0 (or the
/// empty string), sets Failed() and keeps failing; the buffer is not owned and must outlive the reader.
class BinaryReader {
public:
    BinaryReader(const uint8_t* aData, size_t aSize) : _data(aData), _size(aSize) {}
    explicit BinaryReader(const std::vector<uint8_t>& aBytes) : BinaryReader(aBytes.data(), aBytes.size()) {}

    uint8_t ReadByte();
    bool ReadBool() { return ReadByte() != 0; }
    int32_t ReadInt32();
    uint32_t ReadUInt32();
    int64_t ReadInt64();
    float ReadFloat();
    double ReadDouble();
    uint32_t Read7BitEncoded();
    std::string ReadString();
    /// False (and nothing copied) when fewer than aSize bytes remain.
    bool ReadBytes(void* aOut, size_t aSize);

    [[nodiscard]] bool Failed() const { return _failed; }
    [[nodiscard]] size_t Position() const { return _position; }
    [[nodiscard]] size_t Remaining() const { return _size - _position; }
    [[nodiscard]] bool AtEnd() const { return _position >= _size; }

private:
    const uint8_t* _data;
    size_t _size;
    size_t _position = 0;
    bool _failed = false;
};

} // namespace Platform
