/*
 * Writes and reads a compact binary format whose numbers are little-endian on every host.
 * Floating-point values travel as their raw bits, so they come back bit for bit. The reader's
 * failure is sticky: after one failed read the later ones fail too, so a caller may check once
 * after a series of reads.
 */
#include "framework/json/KelBinaryStream.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace Kelmont {
namespace {

// Reversing bytes is its own inverse, so the writer uses the same function to convert to
// little-endian.
template <typename T>
T FromLittleEndian(T aValue) {
    if constexpr (std::endian::native == std::endian::big) {
        auto bytes = std::bit_cast<std::array<uint8_t, sizeof(T)>>(aValue);
        std::reverse(bytes.begin(), bytes.end());
        return std::bit_cast<T>(bytes);
    }
    return aValue;
}

} // namespace

void KelBinaryWriter::WriteInt32(int32_t aValue) {
    const auto value = FromLittleEndian(static_cast<uint32_t>(aValue));
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    _bytes.insert(_bytes.end(), bytes, bytes + sizeof value);
}

void KelBinaryWriter::WriteFloat(float aValue) { WriteInt32(std::bit_cast<int32_t>(aValue)); }

void KelBinaryWriter::WriteDouble(double aValue) {
    const auto value = FromLittleEndian(std::bit_cast<uint64_t>(aValue));
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    _bytes.insert(_bytes.end(), bytes, bytes + sizeof value);
}

void KelBinaryWriter::WriteString(std::string_view aText) {
    auto length = static_cast<uint32_t>(aText.size());
    // Each byte carries seven bits, and its high bit says that more follow. A length of 300 is
    // written as 0xAC 0x02, which reads back as 44 + (2 << 7).
    while (length >= 0x80) {
        WriteByte(static_cast<uint8_t>(length | 0x80));
        length >>= 7;
    }
    WriteByte(static_cast<uint8_t>(length));
    _bytes.insert(_bytes.end(), aText.begin(), aText.end());
}

// Checks before copying, so a failed read moves neither the position nor the output.
bool KelBinaryReader::Take(void* aOut, size_t aCount) {
    if (_failed || Remaining() < aCount) {
        _failed = true;
        return false;
    }
    std::memcpy(aOut, _bytes.data() + _position, aCount);
    _position += aCount;
    return true;
}

bool KelBinaryReader::ReadByte(uint8_t& aOut) { return Take(&aOut, 1); }

bool KelBinaryReader::ReadInt32(int32_t& aOut) {
    uint32_t value = 0;
    if (!Take(&value, sizeof value)) return false;
    aOut = static_cast<int32_t>(FromLittleEndian(value));
    return true;
}

bool KelBinaryReader::ReadFloat(float& aOut) {
    int32_t bits = 0;
    if (!ReadInt32(bits)) return false;
    aOut = std::bit_cast<float>(bits);
    return true;
}

bool KelBinaryReader::ReadDouble(double& aOut) {
    uint64_t value = 0;
    if (!Take(&value, sizeof value)) return false;
    aOut = std::bit_cast<double>(FromLittleEndian(value));
    return true;
}

bool KelBinaryReader::ReadString(std::string& aOut) {
    uint64_t length = 0;
    for (int group = 0;; ++group) {
        uint8_t byte = 0;
        // Five groups hold 35 bits, enough for the writer's 32-bit length; a sixth is refused
        // before it is read. The 64-bit accumulator keeps the fifth group's upper bits, so an
        // oversized length can't wrap to a small one.
        if (group == 5 || !ReadByte(byte)) {
            _failed = true;
            return false;
        }
        length |= static_cast<uint64_t>(byte & 0x7F) << (7 * group);
        if ((byte & 0x80) == 0) break;
    }
    // Checked before the assignment, so a damaged length causes no large allocation; aOut stays as
    // it was, though the prefix has been consumed.
    if (length > Remaining()) {
        _failed = true;
        return false;
    }
    aOut.assign(reinterpret_cast<const char*>(_bytes.data() + _position), static_cast<size_t>(length));
    _position += static_cast<size_t>(length);
    return true;
}

} // namespace Kelmont
