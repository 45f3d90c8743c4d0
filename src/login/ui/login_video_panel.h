#pragma once

#include "base/delegate.h"
#include "engine/scene/component.h"

class RawImage;
class VideoPlayer;

/// The clip that loops behind the login's title. Until its first picture is decoded, and after a
/// clip that fails, the image is hidden, so that the still background shows.
class LoginVideo_Panel final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStarted() override;
    void OnFrame() override;
    void OnDisabled() override;

    Ref<RawImage> image;
    Ref<VideoPlayer> mPlayer;
    /// Heard at each loop point; without one the clip plays on.
    Delegate<> OnPlayEnd;

private:
    void OnLoopPointReached();
};
