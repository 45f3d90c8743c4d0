#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/scene/component.h"

/// The groups of the mix. Each has a level of its own.
enum class AudioGroup { UI, ACT, HIT, BGM };
constexpr auto EnumNames(AudioGroup) {
    return std::array{"UI", "ACT", "HIT", "BGM"};
}

/// Plays one clip, which may loop, and any number of one-shots over it. Sounds have no position,
/// and ignore the time scale.
class AudioSource final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnEnabled() override;
    void OnDisabled() override { Stop(); }

    /// Starts `clip` anew, in place of what the last `Play` started.
    void Play();
    void PlayOneShot(const Ptr<AudioClip>& shot);
    /// Ends the one-shots too.
    void Stop();
    void Pause() { SetPaused(true); }
    void Resume() { SetPaused(false); }
    bool IsPlaying() const;

    float Volume() const { return volume; }
    /// Applies to all that this source is playing.
    void SetVolume(float value);

    // These take effect at the next sound.
    Ptr<AudioClip> clip;
    bool loop = false;
    AudioGroup group = AudioGroup::UI;

private:
    struct Sounding {
        AudioOutput::Voice voice = 0;
        Ref<AudioClip> clip;
        AudioGroup group = AudioGroup::UI;
        float start = 0;  // unscaled time, moved on by pauses
        float length = 0;
        bool oneShot = false;
    };

    void Start(const Ptr<AudioClip>& sound, bool oneShot);
    void SetPaused(bool paused);
    bool HasEnded(const Sounding& sounding) const;

    float volume = 1;
    bool playOnEnable = false;
    std::optional<float> pausedAt;
    std::vector<Sounding> soundings;
};
