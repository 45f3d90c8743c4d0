/*
 * Shows short centre tips. A text without a kept view pushes the showing ones up, takes a view
 * from the effect pool and plays a rise, a fade and a growth on it. When that ends the view hides
 * itself but stays in the map, so the same text replays it later. Tips asked for at a given height
 * stand still on a timer and are not entered in the map, so newer tips do not push them.
 */
#include "ui/frame/tips/fixed_tips_manager.h"

#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"

REGISTER_COMPONENT(FixedTipsCtrl);

namespace {

constexpr char kTipView[] = "Assets/DynamicAssets/Resource/OperationUI/tip_center.prefab";
// The two fades run in turn, 0.9 s and 0.6 s, and their 1.5 s equals the rise's `time`; with other
// sums the tip would vanish before the rise ends, or hide later than it.
constexpr float kHalfFadeAt = 0.6f;
constexpr float kHalfFadeSeconds = 0.9f;
constexpr float kLastFadeSeconds = 0.6f;
constexpr float kGrowFrom = 0.5f;
constexpr float kGrowSeconds = 0.45f;
constexpr float kStillSeconds = 1;
// A tip that makes room for a newer one moves up by its pill's height and this gap, quickly.
constexpr float kStackGap = 8;
constexpr float kLiftSeconds = 0.15f;

}  // namespace

void FixedTipsCtrl::OnCreated() {
    text1 = Node()->Require<Text>("Image_BG/Text1");
    pill = Node()->Require<UiRect>("Image_BG");
    canvasgroup = Node()->GetOrAddComponent<CanvasGroup>();
}

void FixedTipsCtrl::SetText(const std::string& value, Color color) {
    text1->SetText(value);
    text1->SetColor(color);
}

void FixedTipsCtrl::Init() {
    Node()->SetLocalPosition({});
    lift.Kill();
    raised = 0;
    pill->SetAnchoredPosition({});
    canvasgroup->SetAlpha(1);
    // Killing a running rise also drops its closing `Cache` call, which would otherwise hide the
    // replayed tip partway.
    seq.Kill();
    Node()->SetLocalScale(Vec3::One() * kGrowFrom);
    seq = tween::Sequence()
              .Append(tween::LocalMove(Node(), endpos, time).Eased(Ease::OutQuint))
              .Join(tween::Sequence()
                        .Append(tween::Fade(canvasgroup, kHalfFadeAt, kHalfFadeSeconds))
                        .Append(tween::Fade(canvasgroup, 0, kLastFadeSeconds)))
              .Join(tween::Scale(Node(), 1, kGrowSeconds))
              .Call({this, &FixedTipsCtrl::Cache})
              .Unscaled();
}

void FixedTipsCtrl::InitNotAni(const std::string& value) {
    text1->SetText(value);
    seq.Kill();
    seq = tween::Delay(kStillSeconds, {this, &FixedTipsCtrl::Cache}).Unscaled();
}

void FixedTipsCtrl::MakeRoom() {
    if (!Node()->ActiveSelf() || !seq) return;
    // Adds to the target, not to the pill's present place, so calls during a lift still add up: a
    // pill 40 high aims at 48, then at 96.
    raised += pill->Height() + kStackGap;
    lift.Kill();
    lift = tween::AnchoredMoveY(pill, raised, kLiftSeconds).Unscaled();
}

void FixedTipsCtrl::Cache() {
    Node()->SetActive(false);  // kept, not returned to the pool
}

void FixedTipsManager::Show(const std::string& value) {
    ShowInternal(value, 1, 1, 1, 1);
}

Ref<FixedTipsCtrl> FixedTipsManager::ShowInternal(const std::string& value, float r, float g,
                                                  float b, float a) {
    for (const auto& [text, shown] : mList) {
        if (shown && text != value) shown->MakeRoom();
    }
    // A replay keeps the colour its view was first given; the colour arguments count only for a
    // new view.
    if (const auto found = mList.find(value); found != mList.end() && found->second) {
        found->second->Node()->SetActive(true);
        found->second->Init();
        return found->second;
    }
    const Ref<FixedTipsCtrl> tip = Get();
    if (!tip) return nullptr;
    mList[value] = tip;
    tip->SetText(value, Color(r, g, b, a));
    tip->Init();
    return tip;
}

void FixedTipsManager::Show(const std::string& value, float y) {
    const Ref<FixedTipsCtrl> tip = Get();
    if (!tip) return;
    tip->InitNotAni(value);
    // Has to follow `Get`, which resets the anchored position.
    tip->Node()->SetPosition({CGameMgr::ScreenWidth() * 0.5f, y, 0});
}

Ref<FixedTipsCtrl> FixedTipsManager::Get() {
    const Ref<SceneObject> view = CGameMgr::EffectGet(kTipView);
    if (!view) return nullptr;
    view->SetParent(CGameMgr::ObjNode().m_TipsUI());
    view->SetLocalScale(Vec3::One());
    UiRect::Of(view)->SetAnchoredPosition({});
    view->SetActive(true);
    return view->GetComponent<FixedTipsCtrl>();
}
