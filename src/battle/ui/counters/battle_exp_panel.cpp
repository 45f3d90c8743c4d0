/*
 * Shows the hero's level and experience, driven by a progress animation that reports its steps to
 * update_ui. OnCreated has to measure the full widths before Init sets them to zero, since later
 * widths come from those numbers. Init hides the bar and brings it back after a short delay held
 * in mSequencePool, which both Init and Dispose clear, so that no earlier delay is left to fire.
 * At the highest level a fixed text and a full bar take the place of the counted progress.
 */
#include "battle/ui/counters/battle_exp_panel.h"

#include "base/format.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/game_battle_mgr.h"
#include "config/data_table_mgr.h"
#include "core/env/platform.h"
#include "core/game/game_mgr.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"

REGISTER_COMPONENT(Battle_Exp_Panel);

namespace {

constexpr int kLevelText = 1700147;     // Lv. {0}
constexpr int kMaxLevelText = 1700148;  // Max

const CEntityData* HeroData() {
    const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf();
    return hero && hero->DataEntity ? hero->DataEntity.Get() : nullptr;
}

void SetWidth(const Ref<UiRect>& rect, float width) {
    if (rect) rect->SetWidth(width);
}

}  // namespace

void Battle_Exp_Panel::Describe(Fields& fields) {
    fields("Text_Level", Text_Level)("Ani_Exp", Ani_Exp)("Exp_Add", Exp_Add);
    fields("Exp_Add1", Exp_Add1)("Exp_BG", Exp_BG)("Exp_FG", Exp_FG);
}

void Battle_Exp_Panel::OnCreated() {
    rectTransform = Node()->GetComponent<UiRect>();
    ExpWidth = Exp_FG ? static_cast<int>(Exp_FG->Width()) : 0;
    ExpBGWidth = Exp_BG ? static_cast<int>(Exp_BG->Width()) : 0;
}

void Battle_Exp_Panel::Init() {
    mSequencePool.Clear();
    SetWidth(Exp_FG, 0);
    SetWidth(Exp_Add, 0);
    SetWidth(Exp_Add1, 0);
    SetWidth(Exp_BG, 0);
    // The zero scale hides the fill even if update_ui widens it during the delay.
    if (Exp_FG) Exp_FG->Node()->SetLocalScale({0, 0, 0});
    if (Text_Level) Text_Level->SetText("");
    mSequencePool.Add(tween::Delay(kShowDelay, {this, [this] {
                                                    SetWidth(Exp_BG, ExpBGWidth);
                                                    SetWidth(Exp_Add, ExpWidth);
                                                    SetWidth(Exp_Add1, ExpWidth);
                                                    // Read when the delay ends, so a hero that appeared
                                                    // or levelled up in the meantime is shown as it then
                                                    // is.
                                                    if (const CEntityData* data = HeroData())
                                                        SetLevel(data->GetLevel());
                                                    if (Ani_Exp) Ani_Exp->Play(ExpAnimationName);
                                                    if (Exp_FG)
                                                        Exp_FG->Node()->SetLocalScale({1, 1, 1});
                                                }}));
}

void Battle_Exp_Panel::Dispose() {
    mSequencePool.Clear();
}

bool Battle_Exp_Panel::SetLevel(int level) {
    if (!Text_Level) return false;
    Text_Level->SetText(Format(CommonText(kLevelText), level));
    const CEntityData* data = HeroData();
    // Without a hero the plain level text stands and the caller sets the bar; with a MaxLevel of
    // 50, only 50 itself gives the full bar.
    if (!data || level != data->MaxLevel) return false;
    Text_Level->SetText(CommonText(kMaxLevelText));
    set_progress(1);
    return true;
}

void Battle_Exp_Panel::set_progress(float v) {
    if (Exp_FG) Exp_FG->SetWidth(static_cast<float>(ExpWidth) * v);
}

void Battle_Exp_Panel::ExpUP(const Ref<ProgressAnimationControl>& animation) {
    if (animation) animation->SetUpdate({this, &Battle_Exp_Panel::update_ui});
}

void Battle_Exp_Panel::update_ui(const ProgressAnimationControl::ProgressTransfer& transfer) {
    // True from SetLevel means the bar is already full, so the step's percentage must not
    // overwrite it.
    if (!SetLevel(transfer.currentlevel)) set_progress(transfer.percent());
    if (rectTransform) {
        // A filling bar trembles; it is still once the gain has been shown.
        const auto shake = [] {
            // A draw of 0 gives -2 and 1 gives +2; the offsets are placed around zero, not added
            // to the last position, so the bar does not drift.
            return static_cast<float>(CGameMgr::Random(0, 2) * 2 - 1) * kJitter;
        };
        rectTransform->SetAnchoredPosition(transfer.isend ? Vec2{0, 0} : Vec2{shake(), shake()});
    }
    if (transfer.islevelup && transfer.currentlevel != 1)
        CUIFrame::SendNotification(NotifyStrings::BattleUI::BATTLE_LEVEL_UP);
}

void Battle_Exp_Panel::Show(bool show) {
    if (!Ani_Exp) return;
    const Ref<SceneObject> animated = Ani_Exp->Node();
    // With bDropExp off the argument is ignored and the part stays hidden.
    if (!bDropExp) {
        if (animated->ActiveSelf()) animated->SetActive(false);
        return;
    }
    animated->SetActive(show);
    if (!show) Ani_Exp->Play(ExpAnimationName);
}

void Battle_Exp_Panel::SetFringe(const Ref<ClipPlayer>& animated) {
    if (!animated) return;
    // Adds to the present position, so a second call raises the part once more.
    if (const Ref<UiRect> rect = animated->Node()->GetComponent<UiRect>())
        rect->SetAnchoredPosition(rect->AnchoredPosition() +
                                  Vec2{0, PlatformInfo::GetFringeHeight()});
}
