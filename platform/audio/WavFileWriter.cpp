/*
 * Records float audio as a 16-bit PCM WAV file. Open writes a header for zero frames to reserve
 * its 44 bytes, Append adds samples behind it and counts frames, and Close rewrites the header
 * with the final sizes. Until Close runs, the header still describes an empty recording.
 */
#include "platform/audio/WavFileWriter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/LogSink.h"

namespace Platform {
namespace {

// Writes the low byte first, as WAV requires, whatever the byte order of the machine.
void PutU32(uint8_t* aOut, uint32_t aValue) {
    for (int i = 0; i < 4; ++i)
        aOut[i] = static_cast<uint8_t>(aValue >> (8 * i));
}
void PutU16(uint8_t* aOut, uint16_t aValue) {
    aOut[0] = static_cast<uint8_t>(aValue);
    aOut[1] = static_cast<uint8_t>(aValue >> 8);
}

} // namespace

bool WavFileWriter::Open(const std::string& aPath, int aSampleRate, int aChannels) {
    Close();
    _file = std::fopen(aPath.c_str(), "wb");
    if (_file == nullptr) {
        LogSink::Write(LogSeverity::Warning, "[WavFileWriter] Cannot write `" + aPath + "`; no sound is recorded");
        return false;
    }
    _sampleRate = aSampleRate;
    _channels = aChannels;
    _frames = 0;
    WriteHeader();
    return true;
}

void WavFileWriter::WriteHeader() {
    // Two bytes per sample: 1000 stereo frames give 4000. The limit leaves room for the 36 header
    // bytes added below, so that sum cannot wrap around 32 bits.
    const auto dataBytes = static_cast<uint32_t>(std::min<int64_t>(_frames * _channels * 2, 0xFFFFFFFFll - 36));
    uint8_t header[44] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    PutU32(header + 4, 36 + dataBytes);
    PutU32(header + 16, 16);
    PutU16(header + 20, 1); // PCM
    PutU16(header + 22, static_cast<uint16_t>(_channels));
    PutU32(header + 24, static_cast<uint32_t>(_sampleRate));
    PutU32(header + 28, static_cast<uint32_t>(_sampleRate * _channels * 2));
    PutU16(header + 32, static_cast<uint16_t>(_channels * 2));
    PutU16(header + 34, 16);
    header[36] = 'd';
    header[37] = 'a';
    header[38] = 't';
    header[39] = 'a';
    PutU32(header + 40, dataBytes);
    std::fseek(_file, 0, SEEK_SET);
    std::fwrite(header, 1, sizeof(header), _file);
    // Back to the end, so that the next Append does not overwrite samples.
    std::fseek(_file, 0, SEEK_END);
}

void WavFileWriter::Append(const float* aInterleaved, int64_t aFrames) {
    if (_file == nullptr || aFrames <= 0) {
        return;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(aFrames * _channels) * 2);
    for (size_t i = 0; i < static_cast<size_t>(aFrames * _channels); ++i) {
        // Clamping comes before the conversion because a louder sample would not fit 16 bits: 1.5
        // becomes 1.0 and is stored as 32767.
        const float sample = std::isfinite(aInterleaved[i]) ? std::clamp(aInterleaved[i], -1.0f, 1.0f) : 0.0f;
        const auto value = static_cast<int16_t>(std::lrint(sample * 32767.0f));
        PutU16(bytes.data() + 2 * i, static_cast<uint16_t>(value));
    }
    std::fwrite(bytes.data(), 1, bytes.size(), _file);
    _frames += aFrames;
}

// The header must be rewritten while the file is still open. Clearing the pointer makes a second
// Close, or a later Append, do nothing.
void WavFileWriter::Close() {
    if (_file == nullptr) {
        return;
    }
    WriteHeader();
    std::fclose(_file);
    _file = nullptr;
}

} // namespace Platform
