/*
 * Draws an entity's health, shield and revive count, and keeps the bar over the entity's head on
 * the screen. UpdateHP sets the front fill at once and, on a loss, arms a drain that OnFrame runs.
 * When the drain reaches the front fill, it starts the marker's fade. OnFrameEnd projects the
 * entity through the camera and decides whether the bar has room below the HUD. Visibility
 * combines that result with the ShowHP counter, and both places that switch the child use the same
 * test.
 */
#include "battle/ui/hp/blood_slip_ui.h"

#include <algorithm>

#include "base/format.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/battle_game.h"
#include "battle/ui/gauges/fire_prog_panel.h"
#include "battle/ui/gauges/power_progress_panel.h"
#include "battle/ui/gauges/shell_groove.h"
#include "battle/ui/hud/hud_bars.h"
#include "core/events/event_mgr.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/math/utils.h"
#include "engine/render/camera.h"
#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"

REGISTER_COMPONENT(BloodSlipUI);

namespace {

constexpr float kDrainShare = 70;      // a frame drains this share of the gap
constexpr float kMarkerSpan = 90;      // the marker's x runs over the bar's width
constexpr float kAnchorToScreen = 20;  // the body's HP anchor height, in design units
constexpr Color kLineRest{1, 1, 1, 0};

// A missing image reads as scale 0, so UpdateHP sees no loss and starts no drain for it.
float ScaleX(const Ref<SceneObject>& object) {
    return object ? object->LocalScale().x : 0;
}

void SetScaleX(const Ref<SceneObject>& object, float x) {
    if (object) object->SetLocalScale({x, 1, 1});
}

}  // namespace

void BloodSlipUI::Describe(Fields& fields) {
    fields("Text_HP", Text_HP)("Image_Fg", Image_Fg)("Image_Fg_Reduce", Image_Fg_Reduce);
    fields("Line", Line)("RelifeTxt", RelifeTxt)("HP_ShieldRight", HP_ShieldRight);
    fields("HP_ShieldLeft", HP_ShieldLeft)("mBulletSlots", mBulletSlots);
    fields("mEnergyBar", mEnergyBar)("mFireProgBar", mFireProgBar);
}

void BloodSlipUI::OnCreated() {
    child = Node()->Require("HPSlider");
    SetRelifeNum(0);
}

void BloodSlipUI::Init(const Ref<CEntityBase>& owner) {
    entity = owner;
    if (const Ref<CEntityHero> hero = owner.As<CEntityHero>()) {
        if (mBulletSlots) mBulletSlots->Init(hero);
        if (mEnergyBar) mEnergyBar->Init(hero);
        if (mFireProgBar) mFireProgBar->Init(hero);
    }
    // Only the player's own entity reports changes of maximum health here. Dispose removes the
    // handler for any owner, subscribed or not.
    if (owner && owner->IsSelf())
        owner->AddEvent(EntityEvent::MaxHpChange, {this, &BloodSlipUI::OnMaxHPUpdate});
    UpdateHP();
}

void BloodSlipUI::OnMaxHPUpdate(const EventArgs& args) {
    if (args.Count() < 2) return;
    CBattleGame::ShowHPMaxChange(args.Get<int64_t>(1) - args.Get<int64_t>(0));
    UpdateHP();
}

float BloodSlipUI::FillScale() const {
    return ScaleX(Image_Fg);
}

float BloodSlipUI::ReduceScale() const {
    return ScaleX(Image_Fg_Reduce);
}

bool BloodSlipUI::Shown() const {
    return child->ActiveSelf();
}

void BloodSlipUI::UpdateHP() {
    if (!entity || !entity->DataEntity) return;
    const CEntityData& data = *entity->DataEntity;
    const float p = data.GetHPPercent();
    // This must be read before the new scale is written below, as the old fill is the only record
    // of the previous health.
    if (FillScale() > p) {
        bReducingHP = true;
        if (Line) {
            // The marker's x is centred on the bar: p of 0.25 gives 0.25 * 90 - 45 = -22.5, and p
            // of 0.5 gives 0.
            Line->Node()->SetLocalPosition({p * kMarkerSpan - kMarkerSpan / 2, 0, 0});
            Line->SetColor(Color::White());
            Line->Node()->SetLocalScale({1, 3, 1});
            LineIndex = kMarkerFrames;
        }
    }
    SetScaleX(Image_Fg, p);
    if (Text_HP) Text_HP->SetText(Format("{0}", data.GetCurHP()));
    UpdateShield();
}

void BloodSlipUI::UpdateShield() {
    // The entity and its data are used unchecked below, so call this only after the test at the
    // top of UpdateHP.
    if (!HP_ShieldRight || !HP_ShieldLeft) return;
    const CEntityData& data = *entity->DataEntity;
    const float s = static_cast<float>(data.Shield_CurrentHitValue);
    const float h = static_cast<float>(data.GetCurHP());
    const float m = static_cast<float>(data.MaxHP);
    // When shield and health exceed the maximum, the right image shows the shield's part of shield
    // plus maximum: 30 shield, 90 health and 100 maximum give 30 / 130, about 0.23. Otherwise the
    // left image reaches past the health: 30 shield and 50 health give 0.8.
    if (m < s + h) {
        HP_ShieldLeft->SetFillAmount(0);
        HP_ShieldRight->SetFillAmount(s / (s + m));
    } else {
        HP_ShieldRight->SetFillAmount(0);
        HP_ShieldLeft->SetFillAmount(s < 1 ? 0 : (s + h) / m);
    }
}

void BloodSlipUI::OnFrame() {
    // The marker steps before the drain, so a drain that ends below starts it in the next frame.
    if (bUpdateLine && Line) {
        // The fade lasts ten frames, with LineIndex going from 9 to 0 and alpha from 1 to 0, while
        // the height grows by 2 a frame from 3. Then the marker returns to its resting size.
        const Vec3 scale = Line->Node()->LocalScale();
        Line->Node()->SetLocalScale({scale.x, scale.y + 2, scale.z});
        Line->SetColor({1, 1, 1, static_cast<float>(LineIndex) / kMarkerFrames});
        if (--LineIndex < 0) {
            bUpdateLine = false;
            Line->SetColor(kLineRest);
            Line->Node()->SetLocalScale({1, 1, 1});
        }
    }
    if (!bReducingHP) return;
    const float fill = FillScale();
    const float reduce = ReduceScale();
    // The minimum step takes over once the gap is under 0.56, since 0.56 / 70 is 0.008. Without it
    // the drain would slow down for ever and not arrive; a gap of 0.4 closes in about 50 frames.
    const float step = std::max((reduce - fill) / kDrainShare, minReduceScale);
    // Snapping here keeps the trailing fill from passing below the front one. It also covers a
    // heal during the drain that lifts the front fill above the trailing one.
    if (fill > reduce - step) {
        SetScaleX(Image_Fg_Reduce, fill);
        bReducingHP = false;
        bUpdateLine = true;
    } else {
        SetScaleX(Image_Fg_Reduce, reduce - step);
    }
}

void BloodSlipUI::OnFrameEnd() {
    if (!entity || entity->GetIsDead()) return;
    const Ref<Camera> camera = CGameMgr::ObjNode().m_Camera();
    if (!camera) return;
    // Where the camera shows it, as `World2Screen` gives it, with the camera looked up once.
    const Vec2 s = camera->WorldToViewport(entity->Node()->Position()).XY() *
                   Vec2(CGameMgr::ScreenWidth(), CGameMgr::ScreenHeight());
    const float anchor =
        entity->BodyObj && entity->BodyObj->HPMask ? entity->BodyObj->HPMask->LocalPosition().y : 0;
    Node()->SetPosition({s.x, s.y + anchor * kAnchorToScreen, 0});
    // Among the HUD's bars or off the top of the screen, as over a hero who falls in from the sky,
    // the bar waits unseen until its entity comes down under them.
    float top = UiRect::Of(child)->WorldBounds().Max().y;
    for (const Ref<Text>& words : {Text_HP, RelifeTxt})
        if (words) top = std::max(top, UiRect::Of(words->Node())->WorldBounds().Max().y);
    underHud = top <= static_cast<float>(CGameMgr::ScreenHeight()) - kHudBarsHeight;
    // Only the child is switched, so the node itself goes on being placed and can bring the bar
    // back.
    child->SetActive(ShowHPCount > 0 && underHud);
}

void BloodSlipUI::ShowHP(bool show) {
    // The counter starts at 1 and may go negative: two hides take it to -1, and two shows are then
    // needed before the bar appears again.
    ShowHPCount += show ? 1 : -1;
    child->SetActive(ShowHPCount > 0 && underHud);
}

void BloodSlipUI::SetRelifeNum(int n) {
    if (RelifeTxt) RelifeTxt->SetText(n >= 1 ? Times(n) : std::string());
}

void BloodSlipUI::Dispose() {
    if (mBulletSlots) mBulletSlots->Dispose();
    if (mEnergyBar) mEnergyBar->Dispose();
    if (mFireProgBar) mFireProgBar->Dispose();
    if (entity) entity->RemoveEvent(EntityEvent::MaxHpChange, {this, &BloodSlipUI::OnMaxHPUpdate});
    entity = nullptr;
    Node()->Destroy();
}
