/*
 * Shows short texts on the topmost layer, through two separate paths. Floating texts wait in a
 * queue that a timer empties one by one into a pool of views, so several can be on screen
 * together. Simple texts share a single view, and hiding it brings up the next one waiting. Both
 * paths end in OverlayTip, which counts down its own time and switches its node off; an inactive
 * node is what marks a view as free.
 */
#include "ui/frame/overlay/ui_overlay.h"

#include <fmt/format.h>

#include "assets/resource_manager.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/sound/plugin_audio.h"
#include "engine/loop/time.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "ui/widgets/framework/image_tips.h"

REGISTER_COMPONENT(OverlayTip);

namespace {

/// The tool tip of the floating tips and the simple tip's own, each a bundle's path and asset.
constexpr std::pair<const char*, const char*> kToolTips{"prefab/ui/tooltips", "tooltips"};
constexpr std::pair<const char*, const char*> kSimpleTips{"prefab/ui/simple_tips", "simple_tips"};
// Three texts asked for at once appear after about 0.2, 0.6 and 1.0 s.
constexpr float kFirstDelay = 0.2f;
constexpr float kBetweenFloats = 0.4f;
// Shares of the height from the bottom, used as anchors: 0.775 lies a little over three quarters
// of the way up.
constexpr float kMiddle = 0.5f;
constexpr float kUpper = 0.775f;
constexpr float kFloatRise = 280;  // design units over the display time, slowing down
constexpr char kTipSoundBank[] = "SFX.bnk";
constexpr char kTipSoundEvent[] = "commonTips";

float HeightOf(bool middle) {
    return middle ? kMiddle : kUpper;
}

}  // namespace

void OverlayTip::Describe(Fields& fields) {
    fields("label", label)("group", group);
}

void OverlayTip::Show(const std::string& text, float height, bool middle, bool floats,
                      Delegate<> hidden) {
    label->SetText(text);
    const Ref<UiRect> rect = UiRect::Of(Node());
    // Both anchors have the same height, so the tip spans the full width and sits on a line at
    // that height.
    rect->SetAnchors({0, height}, {1, height});
    rect->SetPivot({0.5f, middle ? 0.5f : 1.f});
    // The view is reused: this and the alpha below undo the rise and the fading that an earlier
    // floating text left behind.
    rect->SetAnchoredY(0);
    if (group) group->SetAlpha(1);
    remaining = kDisplayTime;
    floating = floats;
    onHide = std::move(hidden);
    Node()->SetActive(true);
    Node()->MoveToLast();
}

void OverlayTip::OnFrame() {
    // Unscaled time keeps the tip's two seconds the same when the game is slowed or paused.
    remaining -= Time::UnscaledDelta();
    if (floating) {
        // Quick at first, so that the next tip, 0.4 s later, finds the place free.
        const float left = std::max(remaining, 0.f) / kDisplayTime;
        // After 0.4 s, `left` is 1.6 / 2 = 0.8 and the tip has risen 280 * (1 - 0.64), about 101
        // units; halfway through its time it is at 210.
        UiRect::Of(Node())->SetAnchoredY(kFloatRise * (1 - left * left));
        // Stays opaque until a quarter of the time is left, then fades evenly over the last 0.5 s.
        if (group) group->SetAlpha(std::min(1.f, left * 4));
    }
    if (remaining <= 0) Hide();
}

void OverlayTip::Hide() {
    // Makes a second call do nothing, so `onHide` runs once for each showing.
    if (!Node()->ActiveSelf()) return;
    remaining = 0;
    // Must come before the callback. OnSimpleHidden shows the next text in this same view, and
    // ShowCommonTips would put that text back in the queue if the node were still active.
    Node()->SetActive(false);
    // Emptied before it is called, since the callback may call Show, which stores a new `onHide`
    // that must not be wiped afterwards.
    if (const Delegate<> hidden = std::exchange(onHide, {})) hidden();
}

namespace RoDurir {

Ref<UIOverlay> UIOverlay::Instance() {
    // Looked up in the scene at each call instead of being kept in a static, so an overlay that
    // went away with its layer is made anew.
    const Ref<SceneObject> top = CGameMgr::ObjNode().m_FrontTopMost();
    if (!top) return nullptr;
    if (const Ref<SceneObject> found = top->Find("UIOverlay"))
        return found->GetComponent<UIOverlay>();
    const Ref<SceneObject> holder = SceneObject::Create("UIOverlay", top);
    holder->SetLayer(top->Layer());
    const Ref<UiRect> rect = holder->AddComponent<UiRect>();
    // Stretched over the whole parent, so that the heights given to the tips are shares of that
    // full area.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsets({}, {});
    return holder->AddComponent<UIOverlay>();
}

void UIOverlay::OnCreated() {
    _simpleTips = MakeTip(kSimpleTips, "simpleTips");
    for (int index = 0; index < m_nCatheSize; ++index) {
        // A view that fails to load is left out, so the pool can hold fewer than m_nCatheSize
        // entries, or none.
        if (const Ref<OverlayTip> tip = MakeTip(kToolTips, "tipsFloat")) _floatTips.push_back(tip);
    }
}

void UIOverlay::SetTopCanvas(const Ref<SceneObject>& canvas) {
    // A null canvas is stored too, but the image tip found earlier stays in use.
    _topCanvas = canvas;
    if (!canvas) return;
    if (const Ref<SceneObject> holder = canvas->Find("ImageTips"))
        _iamgeTips = holder->AddComponent<WGame::UIBase::ImageTips>();
}

void UIOverlay::PlayTipSound() const {
    if (!_iamgeTips) return;
    using VuzavErizevo::FramePluginAudioPlayDelegate;
    if (!FramePluginAudioPlayDelegate::HasInstance()) return;
    const auto& play = FramePluginAudioPlayDelegate::Instance().PlayWwiseBankFunc;
    if (!play) return;
    play({.gameObject = _iamgeTips->Node(),
          .wwise_bankName = kTipSoundBank,
          .wwise_eventName = kTipSoundEvent,
          .isBackGround = false});
}

Ref<OverlayTip> UIOverlay::MakeTip(std::pair<const char*, const char*> bundleAndName,
                                   const char* name) {
    // Loaded as the overlay is made, so that no tip asked for finds its view still loading.
    const auto [bundle, asset] = bundleAndName;
    const Ptr<SceneObject> view =
        ResourceManager::Load<SceneObject>(fmt::format("{}/{}", bundle, asset));
    if (!view) return nullptr;
    const Ref<SceneObject> tip = view->Instantiate(Node());
    tip->SetName(name);
    // Starts inactive, which ShowFloat and ShowCommonTips read as free.
    tip->SetActive(false);
    return tip->GetComponent<OverlayTip>();
}

void UIOverlay::ShowTipsFloat(const std::string& text, bool isShowMiddle) {
    const Ref<UIOverlay> overlay = Instance();
    if (!overlay) return;
    overlay->_tipsFloatCaches.push_back({text, isShowMiddle});
    // Just the text that finds the queue empty starts the timer. Later ones are picked up by
    // ShowTipsFloatDelay, which sets it again while texts remain, so there is one chain of calls
    // and not one for each text.
    if (overlay->_tipsFloatCaches.size() == 1)
        overlay->CallAfter("float", kFirstDelay, {overlay, &UIOverlay::ShowTipsFloatDelay});
}

void UIOverlay::ShowTipsFloatDelay() {
    if (_tipsFloatCaches.empty()) return;
    // A copy, because pop_front destroys the entry.
    const TipsCache tip = _tipsFloatCaches.front();
    _tipsFloatCaches.pop_front();
    ShowFloat(tip);
    if (!_tipsFloatCaches.empty())
        CallAfter("float", kBetweenFloats, {this, &UIOverlay::ShowTipsFloatDelay});
}

void UIOverlay::ShowFloat(const TipsCache& tip) {
    PlayTipSound();
    // A free entry, the last one found; else the one closest to its end, if under 2 s.
    Ref<OverlayTip> chosen;
    // A tip that still has its full 2 s has not had a frame yet and is not taken over. If no other
    // is left to choose, the new text is dropped.
    Ref<OverlayTip> ending;
    for (const Ref<OverlayTip>& entry : _floatTips) {
        if (!entry) continue;
        if (!entry->Node()->ActiveSelf()) {
            chosen = entry;
        } else if (entry->DeltaTime() < OverlayTip::kDisplayTime &&
                   (!ending || entry->DeltaTime() < ending->DeltaTime())) {
            ending = entry;
        }
    }
    if (!chosen) {
        if (!ending) return;
        ending->Hide();
        chosen = ending;
    }
    chosen->Show(tip.sTips, HeightOf(tip.bCenter), tip.bCenter, /*floating=*/true, {});
}

void UIOverlay::ShowCommonTips(const std::string& text, bool isShowMiddle) {
    const Ref<UIOverlay> overlay = Instance();
    if (!overlay || !overlay->_simpleTips) return;
    if (overlay->_simpleTips->Node()->ActiveSelf()) {
        overlay->m_listSimpleTipsCache.push_back({text, isShowMiddle});
        return;
    }
    overlay->ShowSimple({text, isShowMiddle});
}

void UIOverlay::ShowSimple(const TipsCache& tip) {
    PlayTipSound();
    // The callback keeps the queue moving however the tip ends, by its time running out or by
    // HideCommonTips.
    _simpleTips->Show(tip.sTips, HeightOf(tip.bCenter), tip.bCenter, /*floating=*/false,
                      {this, &UIOverlay::OnSimpleHidden});
}

void UIOverlay::OnSimpleHidden() {
    if (m_listSimpleTipsCache.empty()) return;
    const TipsCache next = m_listSimpleTipsCache.front();
    m_listSimpleTipsCache.pop_front();
    // The view is inactive by now, so this text is shown at once and stays ahead of those still
    // waiting.
    ShowCommonTips(next.sTips, next.bCenter);
}

void UIOverlay::HideCommonTips() {
    const Ref<UIOverlay> overlay = Instance();
    // Ends the current text only; the next one waiting appears immediately. With one shown and two
    // queued, it takes three calls to leave the screen empty.
    if (overlay && overlay->_simpleTips) overlay->_simpleTips->Hide();
}

}  // namespace RoDurir
