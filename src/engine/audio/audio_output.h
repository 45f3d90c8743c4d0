#pragma once

#include <memory>

class AudioClip;

/// Where sounds go. This base is silent, and stands until another is installed.
class AudioOutput {
public:
    /// Names one sounding of a clip. It is harmless once that has ended.
    using Voice = int;

    virtual ~AudioOutput() = default;

    static AudioOutput& Current();
    /// For the rest of this boot.
    static void Install(std::shared_ptr<AudioOutput> output);
    /// The machine's sound device, or a silent output when there is none.
    static std::shared_ptr<AudioOutput> OpenDevice();

    virtual Voice Start(const AudioClip&, float /*volume*/, bool /*loop*/) { return 0; }
    virtual void SetVolume(Voice, float /*volume*/) {}
    virtual void SetPaused(Voice, bool /*paused*/) {}
    virtual void Stop(Voice) {}
};
