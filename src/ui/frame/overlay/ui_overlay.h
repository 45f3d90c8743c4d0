#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "base/delegate.h"
#include "engine/scene/component.h"

class CanvasGroup;
class Text;
namespace WGame::UIBase {
class ImageTips;
}

/// One short text of the overlay at a height of the screen. It closes by itself after its
/// display time; a floating one drifts up and fades as it goes.
class OverlayTip final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnFrame() override;

    /// `height` is a share of the screen from the bottom; a middle tip is centred on it, any
    /// other hangs below it.
    void Show(const std::string& text, float height, bool middle, bool floating, Delegate<> onHide);
    void Hide();
    /// Seconds it stays on screen.
    float DeltaTime() const { return remaining; }

    static constexpr float kDisplayTime = 2;

private:
    Ref<Text> label;
    Ref<CanvasGroup> group;
    float remaining = 0;
    bool floating = false;
    Delegate<> onHide;
};

namespace RoDurir {

/// The tips that the framework shows above every window: floating tips, at least 0.4 s apart, from
/// a pool of six, and one simple tip that queues the texts asked for while it shows.
class UIOverlay final : public Component {
public:
    /// On the topmost layer, made at the first use; null without that layer, and then every tip
    /// asked for is dropped.
    static Ref<UIOverlay> Instance();

    static void ShowCommonTips(const std::string& text, bool isShowMiddle = false);
    static void ShowTipsFloat(const std::string& text, bool isShowMiddle = false);
    static void HideCommonTips();

    /// Also makes an image tip of its child "ImageTips", when it has one. Each tip shown then asks
    /// an installed sound-bank player for its sound, which comes from that image tip.
    void SetTopCanvas(const Ref<SceneObject>& canvas);
    const Ref<SceneObject>& TopCanvas() const { return _topCanvas; }

    /// The simple tip; null when its view did not load.
    const Ref<OverlayTip>& SimpleTips() const { return _simpleTips; }

    static constexpr int m_nCatheSize = 6;

private:
    struct TipsCache {
        std::string sTips;
        bool bCenter = true;
    };

    void OnCreated() override;
    void ShowTipsFloatDelay();
    void ShowFloat(const TipsCache& tip);
    void ShowSimple(const TipsCache& tip);
    void OnSimpleHidden();
    Ref<OverlayTip> MakeTip(std::pair<const char*, const char*> bundleAndName, const char* name);
    void PlayTipSound() const;

    Ref<SceneObject> _topCanvas;
    Ref<WGame::UIBase::ImageTips> _iamgeTips;
    Ref<OverlayTip> _simpleTips;
    std::vector<Ref<OverlayTip>> _floatTips;
    std::deque<TipsCache> _tipsFloatCaches;
    std::deque<TipsCache> m_listSimpleTipsCache;
};

}  // namespace RoDurir
