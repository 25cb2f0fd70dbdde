/*
 * Turns WAV bytes into clips of float samples. A file is read whole and passed to `LoadWavBytes`,
 * which checks the RIFF sizes before SDL sees them, has SDL decode the data, converts it to float
 * with one or two channels and ends in `FromSamples`, where the clip is constructed. A failing
 * step logs a warning naming the sound and gives nullptr, so callers have to test the result.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "platform/assets/DataLimits.h"
#include "platform/core/Files.h"
#include "platform/core/LogSink.h"

namespace Platform {
namespace {

void Warn(const std::string& aText) { LogSink::Write(LogSeverity::Warning, "[AudioClip] " + aText); }

// Converts SDL's decoded buffer to float samples with the same rate and at most two channels.
std::shared_ptr<AudioClip> ConvertDecoded(const SDL_AudioSpec& aSpec, const Uint8* aBuffer, Uint32 aLength, std::string aName) {
    // Mono stays mono, and more than two channels are mixed down to stereo. The rate is the same
    // on both sides of the conversion, so nothing is resampled here.
    const int channels = aSpec.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, aSpec.format, aSpec.channels, aSpec.freq, AUDIO_F32SYS, static_cast<Uint8>(channels), aSpec.freq) < 0) {
        Warn("Sound `" + aName + "` has a sample format that cannot be converted: " + SDL_GetError() + "; clip skipped");
        return nullptr;
    }
    // SDL converts in place and the data can grow on the way, as when 8-bit samples become 4-byte
    // floats. `len_mult` is the factor by which the buffer must exceed the input.
    std::vector<Uint8> work(static_cast<size_t>(aLength) * static_cast<size_t>(cvt.len_mult));
    if (aLength > 0) {
        std::memcpy(work.data(), aBuffer, aLength);
    }
    cvt.buf = work.data();
    cvt.len = static_cast<int>(aLength);
    if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) {
        Warn("Sound `" + aName + "` could not be converted: " + SDL_GetError() + "; clip skipped");
        return nullptr;
    }
    // Data already in the wanted format skips `SDL_ConvertAudio`, which is what fills in
    // `len_cvt`, so the input length counts then.
    const int bytes = cvt.needed != 0 ? cvt.len_cvt : cvt.len;
    const size_t frameBytes = sizeof(float) * static_cast<size_t>(channels);
    // Leaves out a trailing partial frame: 20 bytes of stereo hold 20 / 8 = 2 frames, so 4 samples
    // are copied.
    std::vector<float> samples(static_cast<size_t>(bytes) / frameBytes * static_cast<size_t>(channels));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    return AudioClip::FromSamples(std::move(aName), aSpec.freq, channels, std::move(samples));
}

std::shared_ptr<AudioClip> Decode(SDL_RWops* aStream, std::string aName) {
    if (aStream == nullptr) {
        Warn("Sound `" + aName + "` could not be opened: " + SDL_GetError() + "; clip skipped");
        return nullptr;
    }
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the stream, on failure too, so the return below has nothing to
    // release.
    if (SDL_LoadWAV_RW(aStream, 1, &spec, &buffer, &length) == nullptr) {
        Warn("Sound `" + aName + "` is not a readable WAV file: " + SDL_GetError() + "; clip skipped");
        return nullptr;
    }
    // The clip gets its own copy of the samples, so SDL's buffer is freed whether or not the
    // conversion worked.
    auto clip = ConvertDecoded(spec, buffer, length, std::move(aName));
    SDL_FreeWAV(buffer);
    return clip;
}

// Assembled byte by byte, so neither the machine's byte order nor alignment matters: the bytes 36,
// 0, 0, 0 give 36.
uint32_t LittleEndian32(const uint8_t* aBytes) {
    return static_cast<uint32_t>(aBytes[0]) | static_cast<uint32_t>(aBytes[1]) << 8 | static_cast<uint32_t>(aBytes[2]) << 16 |
           static_cast<uint32_t>(aBytes[3]) << 24;
}

// Why a RIFF file's sizes do not fit its real length ("" when they do, or when it is no RIFF file
// and the decoder is left to say so): a chunk claiming more bytes than follow it is refused.
std::string ChunkProblem(std::span<const uint8_t> aBytes) {
    if (aBytes.size() < 12 || std::memcmp(aBytes.data(), "RIFF", 4) != 0)
        return {};
    // The stored size leaves out the first 8 bytes, so a 44-byte file states 36. Held in 64 bits,
    // the + 8 below cannot wrap around. Bytes after the stated end are accepted.
    const uint64_t riff = LittleEndian32(aBytes.data() + 4);
    if (riff + 8 > aBytes.size())
        return "its RIFF header claims " + std::to_string(riff + 8) + " bytes but the file holds " + std::to_string(aBytes.size());
    for (size_t at = 12; at + 8 <= aBytes.size();) {
        const uint64_t size = LittleEndian32(aBytes.data() + at + 4);
        // Cannot drop below zero, since the loop condition has made sure the 8 header bytes are
        // there.
        const size_t remaining = aBytes.size() - at - 8;
        if (size > remaining) {
            const std::string id(reinterpret_cast<const char*>(aBytes.data() + at), 4);
            return "its chunk `" + EscapeForLog(id) + "` claims " + std::to_string(size) + " bytes but only " + std::to_string(remaining) +
                   " follow";
        }
        // A chunk of size 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1); // chunks are padded to an even length
    }
    return {};
}

} // namespace

AudioClip::AudioClip(std::string aName, int aSampleRate, int aChannels, std::vector<float> aSamples)
    : _sampleRate(aSampleRate), _channels(aChannels), _samples(std::move(aSamples)) {
    _name = std::move(aName);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string aName, int aSampleRate, int aChannels, std::vector<float> aSamples) {
    if (aSampleRate <= 0 || aSampleRate > 384000 || (aChannels != 1 && aChannels != 2)) {
        Warn("Sound `" + aName + "` has " + std::to_string(aChannels) + " channels at " + std::to_string(aSampleRate) +
             " Hz; only 1 or 2 channels at 1..384000 Hz are played; clip skipped");
        return nullptr;
    }
    aSamples.resize(aSamples.size() / static_cast<size_t>(aChannels) * static_cast<size_t>(aChannels)); // whole frames only
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(aName), aSampleRate, aChannels, std::move(aSamples)));
}

std::shared_ptr<AudioClip> AudioClip::LoadWavFile(const std::string& aPath) {
    const std::string name = std::filesystem::path(aPath).stem().string();
    std::string error;
    const std::optional<std::vector<uint8_t>> bytes = Files::ReadBytes(aPath, &error);
    if (!bytes) {
        Warn("Sound `" + name + "` could not be opened: " + error + "; clip skipped");
        return nullptr;
    }
    return LoadWavBytes(*bytes, name);
}

std::shared_ptr<AudioClip> AudioClip::LoadWavBytes(std::span<const uint8_t> aBytes, std::string aName) {
    if (aBytes.empty()) {
        Warn("Sound `" + aName + "` is empty; clip skipped");
        return nullptr;
    }
    if (const std::string problem = ChunkProblem(aBytes); !problem.empty()) {
        Warn("Sound `" + aName + "`: " + problem + "; clip skipped");
        return nullptr;
    }
    return Decode(SDL_RWFromConstMem(aBytes.data(), static_cast<int>(aBytes.size())), std::move(aName));
}

} // namespace Platform
