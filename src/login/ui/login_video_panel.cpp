#include "login/ui/login_video_panel.h"

#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/video/video_player.h"

REGISTER_COMPONENT(LoginVideo_Panel);

namespace {

/// The part of a picture that fills an area of another shape, cut evenly off two sides.
Rect Covering(Vec2 area, const Texture& picture) {
    if (area.x <= 0 || area.y <= 0) return {0, 0, 1, 1};
    const float shown =
        (area.x / area.y) / (static_cast<float>(picture.Width()) / picture.Height());
    if (shown > 1) return {0, (1 - 1 / shown) / 2, 1, 1 / shown};
    return {(1 - shown) / 2, 0, shown, 1};
}

}  // namespace

void LoginVideo_Panel::Describe(Fields& fields) {
    fields("image", image)("mPlayer", mPlayer);
}

void LoginVideo_Panel::OnStarted() {
    if (mPlayer) mPlayer->loopPointReached += {this, &LoginVideo_Panel::OnLoopPointReached};
}

void LoginVideo_Panel::OnFrame() {
    if (!image) return;
    const Ptr<Texture>* texture = mPlayer ? &mPlayer->CurrentTexture() : nullptr;
    const bool shown = texture && *texture;
    image->SetEnabled(shown);
    if (!shown) return;
    if (image->GetTexture() != *texture) image->SetTexture(*texture);
    const Rect uv = Covering(image->Area().Size(), **texture);
    if (uv != image->Uv()) image->SetUv(uv);
}

void LoginVideo_Panel::OnDisabled() {
    // The player lets its picture go as the login is left, and the image does too: a closed
    // window stays built for a while, and the run may never show the login again.
    if (!image) return;
    image->SetTexture(nullptr);
    image->SetEnabled(false);
}

void LoginVideo_Panel::OnLoopPointReached() {
    if (OnPlayEnd) OnPlayEnd();
}
