/*
 * Starts sounds on the current output and keeps a record of each. Whether one has ended is judged
 * from its start and length by the unscaled clock, without asking the output. Pausing therefore
 * has to shift the recorded starts, and ended records are cleared when the next sound starts.
 */
#include "engine/audio/audio_source.h"

#include <limits>

#include "engine/loop/time.h"

REGISTER_COMPONENT(AudioSource);

namespace {

float Level(float volume, AudioGroup group) {
    // In the order of AudioGroup, which indexes it. A BGM source at volume 0.5 plays at 0.275.
    constexpr float kGroupLevels[] = {1, 0.9f, 0.8f, 0.55f};
    return volume * kGroupLevels[static_cast<int>(group)];
}

}  // namespace

void AudioSource::Describe(Fields& fields) {
    fields("clip", clip)("loop", loop)("group", group)("volume", volume)("playOnEnable",
                                                                         playOnEnable);
}

void AudioSource::OnEnabled() {
    if (playOnEnable) Play();
}

void AudioSource::Play() {
    std::erase_if(soundings, [](const Sounding& sounding) {
        if (!sounding.oneShot) AudioOutput::Current().Stop(sounding.voice);
        return !sounding.oneShot;
    });
    Start(clip, /*oneShot=*/false);
}

void AudioSource::PlayOneShot(const Ptr<AudioClip>& shot) {
    // Copies that start together would only add up to one deafening sound.
    const bool justStarted =
        std::any_of(soundings.begin(), soundings.end(), [&](const Sounding& sounding) {
            return sounding.clip == shot && sounding.start == Time::UnscaledNow();
        });
    if (!justStarted) Start(shot, /*oneShot=*/true);
}

void AudioSource::Start(const Ptr<AudioClip>& sound, bool oneShot) {
    if (!sound || !IsRunning()) return;
    // Must come before the clearing below: it moves the starts on by the pause, without which
    // paused sounds could count as ended.
    Resume();
    std::erase_if(soundings, [this](const Sounding& sounding) { return HasEnded(sounding); });
    const bool loops = loop && !oneShot;
    soundings.push_back({.voice = AudioOutput::Current().Start(*sound, Level(volume, group), loops),
                         .clip = sound,
                         .group = group,
                         .start = Time::UnscaledNow(),
                         .length = loops ? std::numeric_limits<float>::infinity() : sound->Length(),
                         .oneShot = oneShot});
}

void AudioSource::Stop() {
    for (const Sounding& sounding : std::exchange(soundings, {}))
        AudioOutput::Current().Stop(sounding.voice);
    pausedAt.reset();
}

bool AudioSource::IsPlaying() const {
    return !pausedAt &&
           std::any_of(soundings.begin(), soundings.end(),
                       [this](const Sounding& sounding) { return !HasEnded(sounding); });
}

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.f, 1.f);
    for (const Sounding& sounding : soundings) {
        // Uses the group the sound started with, as `group` may have changed since.
        AudioOutput::Current().SetVolume(sounding.voice, Level(volume, sounding.group));
    }
}

void AudioSource::SetPaused(bool paused) {
    // Also ensures that `pausedAt` has a value when resuming.
    if (paused == pausedAt.has_value()) return;
    for (Sounding& sounding : soundings) {
        AudioOutput::Current().SetPaused(sounding.voice, paused);
        // A sound started at 10, paused at 12 and resumed at 15 gets the start 13, so it still
        // counts as two seconds in.
        if (!paused) sounding.start += Time::UnscaledNow() - *pausedAt;
    }
    pausedAt = paused ? std::optional(Time::UnscaledNow()) : std::nullopt;
}

bool AudioSource::HasEnded(const Sounding& sounding) const {
    return Time::UnscaledNow() >= sounding.start + sounding.length;
}
