#include "ui/frame/tips/float_tips_manager.h"

#include <algorithm>

#include "config/language/language_manager.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/sound/sound_manager.h"
#include "core/util/game_common_funs.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/dialog_veil.h"

REGISTER_COMPONENT(FloatTipsCtrl);

namespace {

constexpr char kToastView[] = "Assets/DynamicAssets/Resource/OperationUI/tips_up.prefab";
constexpr char kShowClip[] = "TipsOne";
constexpr char kMissClip[] = "TipsOne_Miss";
constexpr int kToastSound = 1000007;
constexpr float kBackPadding = 10;  // above the first text's height
// Design units about a toast's middle: its pill above, its description below.
constexpr float kToastAbove = 42, kToastBelow = 170;
// Design units about the hero's feet: his figure below, his health bar and number above.
constexpr float kHeroBelow = 60, kHeroAbove = 110;
// The middle; under the HUD, whose bars and quest reach 350 above the middle; above the stick.
constexpr float kMiddle = 0, kUnderHud = 250, kOverStick = -300;
// Design units kept between a toast's pill and the foot of a battle room's far wall, and between
// its description and the top of the stick's ring.
constexpr float kWallGap = 8, kStickGap = 8;
// Design units kept between a toast and a dialog's words and controls, and the steps of its
// search for a place clear of them, out from its own.
constexpr float kDialogGap = 8;
constexpr float kDialogStep = 8;

}  // namespace

void FloatTipsCtrl::Describe(Fields& fields) {
    fields("tipTime", tipTime);
}

void FloatTipsCtrl::OnCreated() {
    text1 = Node()->Require<Text>("Image_BG/Text1");
    text2 = Node()->Require<Text>("Image_BG/Text2");
    imgBg = Node()->Require<UiRect>("Image_BG");
    ani = Node()->GetComponent<ClipPlayer>();
}

void FloatTipsCtrl::OnEnabled() {
    if (ani) ani->SetEnabled(true);
}

void FloatTipsCtrl::OnDisabled() {
    if (ani) ani->SetEnabled(false);
}

void FloatTipsCtrl::Init(const std::string& value1, const std::string& value2) {
    tipValue1 = value1;
    tipValue2 = value2;
    text1->SetText(value1);
    text2->SetText(value2);
    imgBg->SetSizeDelta({imgBg->SizeDelta().x, text1->PreferredHeight() + kBackPadding});
    time = 0;
    bPlayMiss = false;
    ForceEndOnce = false;
    askedUnderDialog = App_Panel::UIPause();
    imgBg->Node()->SetActive(true);
    CancelCalls();
    ani->Play(kShowClip);
    SoundManager::Instance().PlayUI(kToastSound);
}

void FloatTipsCtrl::KeepClearOfDialog() {
    const std::vector<Rect> parts = DialogVeil::DialogPartsUnder(*Node());
    if (parts.empty()) return;
    layout::RebuildNow(*Node());
    // Where the pill and its description stand once the toast has risen.
    Rect shown = imgBg->WorldBounds();
    if (!text2->GetText().empty()) {
        const Rect below = text2->Node()->GetComponent<UiRect>()->WorldBounds();
        shown = Rect::FromCorners({shown.x, std::min(shown.y, below.y)}, shown.Max());
    }
    shown.y -= UiRect::Of(Node())->AnchoredPosition().y;
    const Ref<SceneObject> root = CGameMgr::ObjNode().m_Root();
    const Rect screen = UiRect::Of(root)->WorldBounds();
    const auto clear = [&](float rise) {
        const Rect at{shown.x - kDialogGap, shown.y + rise - kDialogGap,
                      shown.width + 2 * kDialogGap, shown.height + 2 * kDialogGap};
        return screen.Intersection(at) == at &&
               std::ranges::none_of(parts, [&](const Rect& part) { return part.Overlaps(at); });
    };
    // The nearest place to its own, above or below, from where it stands clear of the dialog.
    for (float step = 0; step < screen.height; step += kDialogStep) {
        for (const float rise : {step, -step}) {
            if (!clear(rise)) continue;
            imgBg->SetAnchoredPosition(imgBg->AnchoredPosition() + Vec2{0, rise});
            return;
        }
    }
}

void FloatTipsCtrl::OnFrame() {
    // A battle's dialog that opens over a toast would have its words under it: the toast waits
    // unseen, its time standing, until the dialog closes. One asked for by the dialog itself shows.
    // One that leaves, or is made to, goes on leaving unseen.
    const bool dialog = App_Panel::UIPause();
    askedUnderDialog = askedUnderDialog && dialog;
    const bool hidden = dialog && !askedUnderDialog;
    imgBg->Node()->SetActive(!hidden);
    if (hidden && !bPlayMiss && !ForceEndOnce) return;
    time += Time::Delta();
    if (bPlayMiss || (time < tipTime && !ForceEndOnce)) return;
    bPlayMiss = true;
    ani->Play(kMissClip);
    TipCallback();
    if (ForceEndOnce) time = tipTime;
    CallAfter("miss", ani->Length(kMissClip), {this, &FloatTipsCtrl::OnMiss});
}

void FloatTipsCtrl::OnMiss() {
    FloatTipsManager::Instance().CanShowNext();
    bPlayMiss = false;
    ForceEndOnce = false;
    tipValue1.clear();
    tipValue2.clear();
    CGameMgr::EffectCache(Node());
}

void FloatTipsCtrl::Destroy() {
    CancelCalls();
    ForceEndOnce = false;
    FloatTipsManager::Instance().CanShowNext();
    bPlayMiss = false;
    CGameMgr::EffectCache(Node());
}

void FloatTipsManager::Show(const std::string& value1, const std::string& value2,
                            const Ref<SceneObject>& over) {
    if (_curTip && _curTip->Value1() == value1) return;
    const bool waits = tipsCount != 0;
    ++tipsCount;
    const TipsData tip{value1, value2, App_Panel::UIPause(), over};
    if (waits) {
        mCacheList.push_back(tip);
    } else {
        ShowMust(tip);
    }
}

void FloatTipsManager::ShowMust(const TipsData& data) {
    const Ref<FloatTipsCtrl> tip = Get();
    if (!tip) {
        CanShowNext();  // without a view it is over at once, so that the queue does not stall
        return;
    }
    tip->TipCallback = Delegate<>::Unowned([] { FloatTipsManager::Instance()._curTip = nullptr; });
    _curTip = tip;
    StandOver(tip, data.over);
    tip->Init(data.value1, data.value2);
    if (!data.over) tip->KeepClearOfDialog();
    tip->AskedUnderDialog(data.underDialog);
}

void FloatTipsManager::ShowImmediately(const std::string& value1, const std::string& value2,
                                       float time, const Ref<SceneObject>& over) {
    if (_curTip) _curTip->ForceEndOnce = true;
    const Ref<FloatTipsCtrl> tip = Get();
    if (!tip) return;
    StandOver(tip, over);
    tip->tipTime = time;
    tip->Init(value1, value2);
    if (!over) tip->KeepClearOfDialog();
    _curTip = tip;
}

void FloatTipsManager::StandOver(const Ref<FloatTipsCtrl>& tip, const Ref<SceneObject>& over) {
    const Ref<UiRect> place = over ? UiRect::Of(over) : nullptr;
    if (!place) return;
    const Ref<UiRect> pill = tip->Node()->Require<UiRect>("Image_BG");
    const SceneObject& space = *pill->Node()->Parent();
    const float rise = place->BoundsIn(space).Center().y - pill->BoundsIn(space).Center().y;
    pill->SetAnchoredPosition(pill->AnchoredPosition() + Vec2{0, rise});
}

void FloatTipsManager::ShowSkill(int skillId) {
    Show(LanguageManager::GetSkillName(skillId), LanguageManager::GetSkillContent(skillId));
}

void FloatTipsManager::CanShowNext() {
    if (tipsCount < 1) return;
    --tipsCount;
    if (mCacheList.empty()) return;
    const TipsData next = mCacheList.front();
    mCacheList.pop_front();
    ShowMust(next);
}

float FloatTipsManager::HeightClearOf(std::optional<float> hero, std::optional<float> wall,
                                      std::optional<float> stick) {
    if (!hero) return kMiddle;
    const float underHud = wall ? std::min(kUnderHud, *wall - kWallGap - kToastAbove) : kUnderHud;
    // The stick keeps its size in pixels, so on a short screen its ring stands higher.
    const float overStick =
        stick ? std::max(kOverStick, *stick + kStickGap + kToastBelow) : kOverStick;
    for (const float height : {kMiddle, underHud, overStick}) {
        if (*hero + kHeroAbove < height - kToastBelow || *hero - kHeroBelow > height + kToastAbove)
            return height;
    }
    return kMiddle;
}

void FloatTipsManager::Destroy() {
    if (!_curTip) return;
    const Ref<FloatTipsCtrl> tip = std::exchange(_curTip, nullptr);
    tip->Destroy();
}

void FloatTipsManager::Clear() {
    if (const Ref<SceneObject> tips = CGameMgr::ObjNode().m_Tips())
        GameCommonFuns::DestroyChildren(tips);
    tipsCount = 0;
    mCacheList.clear();
    Destroy();
}

Ref<FloatTipsCtrl> FloatTipsManager::Get() {
    const Ref<SceneObject> view = CGameMgr::EffectGet(kToastView);
    if (!view) return nullptr;
    view->SetParent(CGameMgr::ObjNode().m_FrontTopMost());
    view->SetLocalScale(Vec3::One());
    UiRect::Of(view)->SetAnchoredPosition({});
    // The view's own height is its clip's, so the pill moves within it.
    view->Require<UiRect>("Image_BG")
        ->SetAnchoredPosition(
            {0, HeightClearOf(Instance().heroOnScreen(), Instance().farWallOnScreen(),
                              Instance().stickOnScreen())});
    return view->GetComponent<FloatTipsCtrl>();
}
