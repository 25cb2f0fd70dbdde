#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>

#include "platform/core/LogSink.h"

namespace Platform {
namespace {

void Warn(const std::string& aText) { LogSink::Write(LogSeverity::Warning, "[AudioClip] " + aText); }

// Converts SDL's decoded buffer to float samples with the same rate and at most two channels.
std::shared_ptr<AudioClip> ConvertDecoded(const SDL_AudioSpec& aSpec, const Uint8* aBuffer, Uint32 aLength, std::string aName) {
    const int channels = aSpec.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, aSpec.format, aSpec.channels, aSpec.freq, AUDIO_F32SYS, static_cast<Uint8>(channels), aSpec.freq) < 0) {
        Warn("Sound `" + aName + "` has a sample format that cannot be converted: " + SDL_GetError() + "; clip skipped");
        return nullptr;
    }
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
    const int bytes = cvt.needed != 0 ? cvt.len_cvt : cvt.len;
    const size_t frameBytes = sizeof(float) * static_cast<size_t>(channels);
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
    if (SDL_LoadWAV_RW(aStream, 1, &spec, &buffer, &length) == nullptr) {
        Warn("Sound `" + aName + "` is not a readable WAV file: " + SDL_GetError() + "; clip skipped");
        return nullptr;
    }
    auto clip = ConvertDecoded(spec, buffer, length, std::move(aName));
    SDL_FreeWAV(buffer);
    return clip;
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
    return Decode(SDL_RWFromFile(aPath.c_str(), "rb"), std::filesystem::path(aPath).stem().string());
}

std::shared_ptr<AudioClip> AudioClip::LoadWavBytes(std::span<const uint8_t> aBytes, std::string aName) {
    if (aBytes.empty()) {
        Warn("Sound `" + aName + "` is empty; clip skipped");
        return nullptr;
    }
    return Decode(SDL_RWFromConstMem(aBytes.data(), static_cast<int>(aBytes.size())), std::move(aName));
}

} // namespace Platform
