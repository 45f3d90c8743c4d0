/*
 * Registers the clip kind and, on construction, decodes the file once to check it and measure its
 * length.
 */
#include "engine/audio/audio_clip.h"

#include <SDL_audio.h>

#include "engine/assets/asset_kind.h"

namespace {

const bool registered = assets::AddKind<AudioClip>({
    .suffixes = {".wav"},
    .fromFile = [](const std::filesystem::path& file) { return New<AudioClip>(file.string()); },
});

}  // namespace

AudioClip::AudioClip(std::string file) : file(std::move(file)) {
    SDL_AudioSpec format;
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(this->file.c_str(), &format, &samples, &bytes)) {
        // The parameter has been moved from, so the member is used.
        throw std::runtime_error(this->file + ": " + SDL_GetError());
    }
    SDL_FreeWAV(samples);
    // 44100 Hz, stereo and 16 bits make 176400 bytes a second, so 88200 bytes last half a second.
    const int bytesPerSecond = format.freq * format.channels * SDL_AUDIO_BITSIZE(format.format) / 8;
    seconds = static_cast<float>(bytes) / bytesPerSecond;
}
