#pragma once

#include <map>
#include <string>

#include "base/boot.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class CanvasGroup;
class Text;
class UiRect;

/// A centre tip: it floats up from the middle, grows to full size and fades, on real time, so it
/// moves while the game is paused too.
class FixedTipsCtrl final : public Component {
public:
    static constexpr float time = 1.5f;       // of the rise
    static constexpr Vec3 endpos{0, 100, 0};  // where the rise ends, in its own space

    void OnCreated() override;
    void SetText(const std::string& value, Color color);
    /// Plays the rise from the start.
    void Init();
    /// Shows the text for a second, without moving.
    void InitNotAni(const std::string& value);
    /// While it is shown, its pill moves up by a pill's height, so that a newer tip rising from
    /// the middle passes under it and both can be read.
    void MakeRoom();

private:
    void Cache();

    Tween seq;
    Tween lift;
    float raised = 0;  // where the lift takes the pill, above its rest
    Ref<Text> text1;
    Ref<UiRect> pill;
    Ref<CanvasGroup> canvasgroup;
};

/// Short notes in the middle of the screen. One view is kept for each text; a note shown while
/// others still rise or fade stands under them.
class FixedTipsManager : public Singleton<FixedTipsManager> {
public:
    void Show(const std::string& value);
    Ref<FixedTipsCtrl> ShowInternal(const std::string& value, float r, float g, float b, float a);
    /// A note at a height that does not rise, and stays a second.
    void Show(const std::string& value, float y);

private:
    static Ref<FixedTipsCtrl> Get();

    std::map<std::string, Ref<FixedTipsCtrl>> mList;
};
