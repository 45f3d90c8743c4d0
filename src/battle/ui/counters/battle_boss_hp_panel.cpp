/*
 * Draws the shared health bar of the bosses: the fill jumps to the new health at once while a
 * trail drains after it. UpdateBossHP gives the trail control its target, and from then on the
 * control moves by itself on the update hub. The widths rest on the fill's full width, taken once
 * in OnCreated before a loss narrows it. A health of zero or less hides the bar and leaves fill
 * and target as they were.
 */
#include "battle/ui/counters/battle_boss_hp_panel.h"

#include "battle/entity/entity_manager.h"
#include "battle/entity/monster/bosses.h"
#include "battle/session/game_battle_mgr.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/game_sprite_mgr.h"
#include "core/timing/game_updater.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"

REGISTER_COMPONENT(BattleBossHP_Panel);

using Ko::Util::CGameUpdater;

void BattleUIBossHPCtrl::Initialize(const Ref<UiRect>& upper, const Ref<UiRect>& lower,
                                    int fullWidth) {
    t1 = upper;
    t2 = lower;
    width = fullWidth;
    update_add();
}

void BattleUIBossHPCtrl::update_add() {
    // Removing first keeps a repeated add from registering the update twice.
    update_remove();
    CGameUpdater::AddToUpdater({this, &BattleUIBossHPCtrl::OnUpdate});
}

void BattleUIBossHPCtrl::update_remove() {
    CGameUpdater::RemoveFromUpdater({this, &BattleUIBossHPCtrl::OnUpdate});
}

void BattleUIBossHPCtrl::Reduce(float endX) {
    if (!bStart) starttime = CGameUpdater::TimeAlive();
    bStart = true;
    update_add();
    mEndX = endX;
}

void BattleUIBossHPCtrl::OnUpdate(float deltaTime) {
    if (!bStart || CGameUpdater::TimeAlive() - starttime < kDelay || !t1 || !t2) return;
    float a = t1->Width() - deltaTime * speed;
    // A target above the trail, as after healing, is also met here in one step.
    if (a < mEndX) {
        a = mEndX;
        bStart = false;
    }
    t1->SetWidth(a - kShort);
    // Measured from the upper trail, so the extra height does not add up from frame to frame.
    t2->SetSize({t1->Width(), t1->Height() + kHeightAdd});
}

namespace {

/// The name of the first boss among the battle's entities, or empty.
std::string BossName() {
    for (const Ref<CEntityBase>& entity : CGameBattleMgr::Instance().Entity().GetEntities()) {
        if (entity && dynamic_cast<EntityBossBase*>(entity.Get()) && entity->Data_table)
            return entity->Data_table->sName;
    }
    return {};
}

}  // namespace

void BattleBossHP_Panel::Describe(Fields& fields) {
    fields("child", child)("BossHP_FG", BossHP_FG)("BossHP_FGReduce", BossHP_FGReduce);
    fields("BossHP_FGReduce1", BossHP_FGReduce1)("Ani_Boss", Ani_Boss);
    fields("Image_CrazyMark", Image_CrazyMark)("Image_BossIcon", Image_BossIcon);
    fields("TxtMonsName", TxtMonsName);
}

void BattleBossHP_Panel::OnCreated() {
    BossHPWidth = BossHP_FG ? static_cast<int>(BossHP_FG->Width()) : 0;
}

void BattleBossHP_Panel::Initialize() {
    if (mBossHPCtrl) return;
    mBossHPCtrl = New<BattleUIBossHPCtrl>();
    mBossHPCtrl->Initialize(BossHP_FGReduce1, BossHP_FGReduce, BossHPWidth);
}

void BattleBossHP_Panel::UpdateBossHP(float fraction) {
    Initialize();
    if (fraction <= 0) {
        Show(false);
        return;
    }
    const float width = static_cast<float>(BossHPWidth) * fraction;
    if (BossHP_FG) BossHP_FG->SetWidth(width);
    mBossHPCtrl->Reduce(width);
    Show(true);
}

void BattleBossHP_Panel::UpdateBossHPPer(int percent) {
    if (!Image_CrazyMark) return;
    Image_CrazyMark->SetActive(percent >= 1);
    if (percent < 1) return;
    Vec3 at = Image_CrazyMark->LocalPosition();
    const float full = static_cast<float>(BossHPWidth);
    // The mark is placed from the bar's middle: 30 percent of a 400 wide bar gives 120 - 200 =
    // -80, left of it.
    at.x = static_cast<float>(percent) / 100 * full - full * 0.5f;
    Image_CrazyMark->SetLocalPosition(at);
}

void BattleBossHP_Panel::Show(bool show) {
    // Already showing, the panel only refreshes the name, and an empty one keeps the last; bShow
    // starts true, so a first Show(true) comes here too.
    if (show == bShow) {
        if (show && TxtMonsName) {
            const std::string name = BossName();
            if (!name.empty()) TxtMonsName->SetText(name);
        }
        return;
    }
    bShow = show;
    if (child) child->SetActive(show);
    if (show && TxtMonsName) TxtMonsName->SetText(BossName());
}

void BattleBossHP_Panel::PlayAnim(bool show) {
    if (show && Ani_Boss) Ani_Boss->Play(BossAnimationName);
}

void BattleBossHP_Panel::SetType(int kind) {
    if (!Image_BossIcon) return;
    if (const Ptr<Sprite> icon = CGameSpriteMgr::GetBossIcon(kind)) Image_BossIcon->SetSprite(icon);
    Image_BossIcon->SetNativeSize();
}

void BattleBossHP_Panel::Dispose() {
    // The control itself stays, and a later Reduce puts it back on the hub.
    if (mBossHPCtrl) mBossHPCtrl->Dispose();
}
