/*
 * Plays clips through SDL_mixer, or stays silent where no device opens. Start puts a clip on a
 * free channel and returns a fresh number for it, and the other calls look that number up among
 * the channels. The installed output is kept per boot and begins as the silent base.
 */
#include "engine/audio/audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "base/boot.h"
#include "base/log.h"
#include "engine/audio/audio_clip.h"

namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferSamples = 1024;
constexpr int kChannels = 32;
/// Leaves room for many sounds at once before the mix clips.
constexpr float kMasterVolume = 0.6f;

class MixerOutput final : public AudioOutput {
public:
    MixerOutput() { Mix_AllocateChannels(kChannels); }

    // Channels are halted before their chunks are freed, and chunks are freed before the mixer
    // closes.
    ~MixerOutput() override {
        Mix_HaltChannel(-1);
        for (const auto& [file, chunk] : chunks) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    Voice Start(const AudioClip& clip, float volume, bool loop) override {
        // A reference into the map, so that loading fills the entry and the file is read once. A
        // failed load leaves null and is tried again next time.
        Mix_Chunk*& chunk = chunks[clip.File()];
        if (!chunk) chunk = Mix_LoadWAV(clip.File().c_str());
        const int channel = Mix_GroupAvailable(-1);
        if (!chunk || channel < 0) return 0;
        // Replaces the number of the channel's former sound, which ChannelOf then no longer finds.
        // It must precede SetVolume, which looks the new one up.
        voices[channel] = ++lastVoice;
        SetVolume(lastVoice, volume);
        Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
        return lastVoice;
    }

    void SetVolume(Voice voice, float volume) override {
        // A volume of 0.5 gives 0.5 * 0.6 * 128 = 38.4, cut to 38.
        const float level = std::clamp(volume, 0.f, 1.f) * kMasterVolume * MIX_MAX_VOLUME;
        if (const auto channel = ChannelOf(voice)) Mix_Volume(*channel, static_cast<int>(level));
    }

    void SetPaused(Voice voice, bool paused) override {
        if (const auto channel = ChannelOf(voice)) (paused ? Mix_Pause : Mix_Resume)(*channel);
    }

    void Stop(Voice voice) override {
        if (const auto channel = ChannelOf(voice)) Mix_HaltChannel(*channel);
    }

private:
    std::optional<int> ChannelOf(Voice voice) const {
        const auto found = std::find(voices.begin(), voices.end(), voice);
        // Channels not used yet hold 0, so a voice of 0 would otherwise match one.
        if (voice == 0 || found == voices.end()) return std::nullopt;
        return static_cast<int>(found - voices.begin());
    }

    std::map<std::string, Mix_Chunk*> chunks;
    std::array<Voice, kChannels> voices{};  // the latest on each channel
    Voice lastVoice = 0;
};

struct Installed {
    std::shared_ptr<AudioOutput> output = std::make_shared<AudioOutput>();
};

}  // namespace

AudioOutput& AudioOutput::Current() {
    return *PerBoot<Installed>().output;
}

void AudioOutput::Install(std::shared_ptr<AudioOutput> output) {
    PerBoot<Installed>().output = std::move(output);
}

std::shared_ptr<AudioOutput> AudioOutput::OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) == 0) {
            return std::make_shared<MixerOutput>();
        }
        // Undoes the start of the subsystem, since no MixerOutput will exist to do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    logging::Info("No sound device; running silent");
    return std::make_shared<AudioOutput>();
}
