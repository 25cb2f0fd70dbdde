/*
 * Turns numbers and strings into a little-endian byte sequence and back, independent of the
 * machine's own byte order. Signed and floating-point values pass through unsigned integers of the
 * same width, so their bit patterns survive the round trip. The reader must make its calls in the
 * order the writer did, because the bytes carry no type marks. Its failure flag is sticky, so a
 * caller can read a whole record and check Failed() once at the end.
 */
#include "platform/core/BinaryStream.h"

#include <bit>
#include <cstring>

namespace Platform {
namespace {

template <typename T>
void AppendLittleEndian(std::vector<uint8_t>& aBytes, T aValue) {
    for (size_t i = 0; i < sizeof(T); ++i) {
        // The cast keeps the low 8 bits of each shifted value: 0x12345678 becomes 78 56 34 12.
        aBytes.push_back(static_cast<uint8_t>(aValue >> (8 * i)));
    }
}

} // namespace

BinaryWriter& BinaryWriter::WriteByte(uint8_t aValue) {
    _bytes.push_back(aValue);
    return *this;
}

BinaryWriter& BinaryWriter::WriteInt32(int32_t aValue) { return WriteUInt32(static_cast<uint32_t>(aValue)); }

BinaryWriter& BinaryWriter::WriteUInt32(uint32_t aValue) {
    AppendLittleEndian(_bytes, aValue);
    return *this;
}

BinaryWriter& BinaryWriter::WriteInt64(int64_t aValue) {
    AppendLittleEndian(_bytes, static_cast<uint64_t>(aValue));
    return *this;
}

BinaryWriter& BinaryWriter::WriteFloat(float aValue) { return WriteUInt32(std::bit_cast<uint32_t>(aValue)); }

BinaryWriter& BinaryWriter::WriteDouble(double aValue) {
    AppendLittleEndian(_bytes, std::bit_cast<uint64_t>(aValue));
    return *this;
}

BinaryWriter& BinaryWriter::Write7BitEncoded(uint32_t aValue) {
    while (aValue >= 0x80) {
        // The cast drops everything above the low byte, leaving seven data bits and the
        // continuation bit. 300 is written as AC 02: its low seven bits are 2C, plus 80, and then
        // 300 >> 7 = 2.
        _bytes.push_back(static_cast<uint8_t>(aValue | 0x80));
        aValue >>= 7;
    }
    _bytes.push_back(static_cast<uint8_t>(aValue));
    return *this;
}

BinaryWriter& BinaryWriter::WriteString(std::string_view aText) {
    Write7BitEncoded(static_cast<uint32_t>(aText.size()));
    return WriteBytes(aText.data(), aText.size());
}

BinaryWriter& BinaryWriter::WriteBytes(const void* aData, size_t aSize) {
    const auto* bytes = static_cast<const uint8_t*>(aData);
    _bytes.insert(_bytes.end(), bytes, bytes + aSize);
    return *this;
}

bool BinaryReader::ReadBytes(void* aOut, size_t aSize) {
    // Comparing with the remaining count avoids an overflow that adding aSize to the position
    // could cause. A failed read leaves the position where it was.
    if (_failed || aSize > Remaining()) {
        _failed = true;
        return false;
    }
    // memcpy must not be given null pointers even for zero bytes, and an empty buffer may have
    // one.
    if (aSize > 0) {
        std::memcpy(aOut, _data + _position, aSize);
    }
    _position += aSize;
    return true;
}

uint8_t BinaryReader::ReadByte() {
    uint8_t value = 0;
    ReadBytes(&value, 1);
    return value;
}

uint32_t BinaryReader::ReadUInt32() {
    uint8_t b[4] = {};
    if (!ReadBytes(b, 4))
        return 0;
    return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
           (static_cast<uint32_t>(b[3]) << 24);
}

int32_t BinaryReader::ReadInt32() { return static_cast<int32_t>(ReadUInt32()); }

int64_t BinaryReader::ReadInt64() {
    // The low half comes first, matching the writer, and needs its own statement because the order
    // of two reads within one expression is not fixed.
    const uint64_t low = ReadUInt32();
    const uint64_t high = ReadUInt32();
    return _failed ? 0 : static_cast<int64_t>(low | (high << 32));
}

float BinaryReader::ReadFloat() { return std::bit_cast<float>(ReadUInt32()); }

double BinaryReader::ReadDouble() { return std::bit_cast<double>(static_cast<uint64_t>(ReadInt64())); }

uint32_t BinaryReader::Read7BitEncoded() {
    uint32_t value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        const uint8_t byte = ReadByte();
        if (_failed)
            return 0;
        value |= static_cast<uint32_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            return value;
    }
    _failed = true; // more than five groups: not a 32-bit length
    return 0;
}

std::string BinaryReader::ReadString() {
    const uint32_t length = Read7BitEncoded();
    // The length is checked before the string is built, so a corrupt prefix cannot cause a huge
    // allocation.
    if (_failed || length > Remaining()) {
        _failed = true;
        return {};
    }
    std::string text(reinterpret_cast<const char*>(_data + _position), length);
    _position += length;
    return text;
}

} // namespace Platform
