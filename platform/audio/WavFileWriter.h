#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace Platform {

/// Writes float frames as a 16-bit PCM WAV file; the header is completed on Close (and on
/// destruction), so a file being written is always playable up to its last Close.
class WavFileWriter {
public:
    WavFileWriter() = default;
    ~WavFileWriter() { Close(); }
    WavFileWriter(const WavFileWriter&) = delete; // owns the file
    WavFileWriter& operator=(const WavFileWriter&) = delete;

    /// Opens (truncates) aPath; false with a warning when it cannot.
    bool Open(const std::string& aPath, int aSampleRate, int aChannels);
    /// Appends interleaved frames; samples are clamped to -1..1.
    void Append(const float* aInterleaved, int64_t aFrames);
    void Close();
    [[nodiscard]] bool IsOpen() const { return _file != nullptr; }
    [[nodiscard]] int64_t FramesWritten() const { return _frames; }

private:
    void WriteHeader();

    std::FILE* _file = nullptr;
    int _sampleRate = 0;
    int _channels = 0;
    int64_t _frames = 0;
};

} // namespace Platform
