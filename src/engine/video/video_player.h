#pragma once

#include <memory>
#include <thread>

#include "engine/render/texture.h"
#include "engine/scene/component.h"

/// Plays a clip over and over into a texture while it runs. A thread of its own decodes a few
/// pictures ahead; each frame, the main thread copies the one that is due into the texture.
/// A clip that is missing or does not read is logged once, in one line, and then shows nothing.
class VideoPlayer final : public Component {
public:
    /// Decoded pictures held ahead of the one shown.
    static constexpr int kAhead = 3;

    void Describe(Fields& fields) override;
    void OnEnabled() override { Play(); }
    void OnDisabled() override { Stop(); }
    void OnFrame() override;
    void OnAppQuit() override { Stop(); }

    /// From the start, on unscaled time.
    void Play();
    /// Ends the thread and lets the picture go.
    void Stop();
    bool IsPlaying() const { return shared != nullptr; }

    /// The picture shown, empty until the first one is decoded and once the clip has failed.
    const Ptr<Texture>& CurrentTexture() const { return texture; }

    /// Each time the clip has shown its last picture and starts again.
    Event<> loopPointReached{this};

    std::string clip;  // the key of a `VideoClip`

private:
    struct Shared;

    /// The decoding thread's work.
    static void Decode(std::stop_token stop, std::shared_ptr<Shared> shared, std::string file,
                       std::string name);

    void Fail(const std::string& reason);
    /// Moves the clock on by a frame, and gives the loops that it ended.
    int Advance(double seconds);
    /// Whether the picture at that time of that loop is to be shown by now.
    bool IsDue(double seconds, int ofLoop) const;

    std::shared_ptr<Shared> shared;
    std::jthread decoder;
    Ptr<Texture> texture;
    double clock = 0;  // seconds into the current loop
    int loop = 0;
};
