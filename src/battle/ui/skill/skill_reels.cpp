/*
 * Runs the reels from which the player takes a skill, each made of three cells that wrap round. A
 * cell's own Init sets its skill, label and start row, so it belongs before the column's Init,
 * which hands all three cells the same step count. Each cell then goes by itself through spin and
 * stop, and the middle one also overshoots and settles. The end row is fixed when the spin starts,
 * and it decides which cell's skill a click takes.
 */
#include "battle/ui/skill/skill_reels.h"

#include "base/format.h"
#include "base/parse.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/hero/hero_skill_random.h"
#include "battle/session/game_battle_mgr.h"
#include "config/cdt_mgr.h"
#include "config/facades/skill_tables.h"
#include "config/language/language_manager.h"
#include "core/game/game_sprite_mgr.h"
#include "core/sound/sound_manager.h"
#include "core/util/common_function.h"
#include "engine/loop/time.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/widgets/button/button_qel.h"

REGISTER_COMPONENT(SkillSelectOnePanel);
REGISTER_COMPONENT(SkillSelectColumnPanel);
REGISTER_COMPONENT(SkillSelectButtonPanel);

namespace {

constexpr float kHeight = SkillSelectColumnPanel::HEIGHT;
constexpr float kWrapAt = -kHeight;
constexpr float kWrapBy = 530;      // a little under three rows, so the cells close up as they run
constexpr float kStepRun = 220;     // distance of one count step
constexpr float kOvershoot = 30;    // how far the middle cell runs past its stop before coming back
constexpr float kBackShare = 0.3f;  // of the spin speed, on the way back
constexpr float kSecondsPerRow = 0.1f;
constexpr float kSpeedUp = 1.5f;
constexpr int kFlickerEvery = 3;  // frames
constexpr int kLastReel = 2;
constexpr int kPassSound = 1000005;
constexpr int kStopSound = 1000006;
constexpr float kTipOffset = -10;

// Row 0 is at 190, the middle row 1 at 0 and row 2 at -190.
float RowY(int row) {
    return kHeight - kHeight * static_cast<float>(row);
}

/// The number at the end of an object's name ("Reel2", "1").
int TrailingNumber(const Ref<SceneObject>& node) {
    // Reads the last character only, so "Reel12" gives 2. A null node, an empty name or a last
    // character that is no digit gives 0.
    if (!node || node->Name().empty()) return 0;
    return parse::TryInt(std::string_view(node->Name()).substr(node->Name().size() - 1))
        .value_or(0);
}

}  // namespace

void SkillSelectOnePanel::OnCreated() {
    index = TrailingNumber(Node());
    rectt = Node()->GetComponent<UiRect>();
    imageBg = Node()->GetComponent<Image>();
    if (const Ref<SceneObject> icon = Node()->Find("Icon")) image = icon->GetComponent<Image>();
    mBtn = Node()->GetComponent<CButtonQel>();
    if (mBtn)
        mBtn->onClick = {this, [this] {
                             if (skillid > 0)
                                 RoDurir::Utility::CommonFunction::ShowSkillTip(skillid, Node(),
                                                                                kTipOffset);
                         }};
}

float SkillSelectOnePanel::Y() const {
    return rectt ? rectt->AnchoredPosition().y : 0;
}

void SkillSelectOnePanel::SetY(float y) {
    if (rectt) rectt->SetAnchoredY(y);
}

void SkillSelectOnePanel::Init(int skill, const Ref<Text>& nameText) {
    skillid = skill;
    allspeed = 0;
    text = nameText;
    const auto row = CDTMgr::Instance().DT_Skill_Skill.GetItemByID(skill);
    if (row) {
        if (image) image->SetSprite(CGameSpriteMgr::GetSkillIcon(row->iSkillIcon));
        // Most skills name no kind of frame; they keep the cell's own plate.
        if (imageBg && row->iSkillType > 0)
            imageBg->SetSprite(
                CGameSpriteMgr::GetSkillIconBg(static_cast<SkillIconType>(row->iSkillType)));
    }
    // A cell without a skill shows no icon, rather than the one of an earlier choice.
    if (image) image->Node()->SetActive(static_cast<bool>(row));
    SetY(RowY(index));
}

void SkillSelectOnePanel::AddAction(int column, int count, Delegate<> randomName) {
    mRandomName = std::move(randomName);
    // With a count of 7, cells 0, 1 and 2 end on rows 1, 2 and 0. Distinct places and a shared
    // count put one cell of the reel in the middle.
    endindex = (count + index) % 3;
    mColumn = column;
    mCount = count;
    bStart = true;
    bLast = bRevert = false;
    mRevertState = 0;
    endposy = RowY(endindex);
}

// A frame of 0.02 s moves a cell 0.02 / 0.1 * 190 * 1.5 = 57 units. One phase runs per frame, so a
// phase that ends hands over on the next.
void SkillSelectOnePanel::OnFrame() {
    // Unscaled, so that the reels run while the battle is paused behind them.
    const float d = Time::UnscaledDelta() / kSecondsPerRow * kHeight * kSpeedUp;
    Wrap();
    if (bStart)
        Spin(d);
    else if (bLast)
        Stop();
    else if (bRevert)
        Settle(d);
}

void SkillSelectOnePanel::Wrap() {
    // -200 becomes 330; the loop covers a long frame that overran by more than one wrap.
    float y = Y();
    while (y <= kWrapAt) y += kWrapBy;
    SetY(y);
}

void SkillSelectOnePanel::Spin(float d) {
    const float y = Y();
    SetY(y - d);
    Wrap();
    // The product is zero or negative when the step reaches or crosses the middle row, as from 30
    // to -27. It uses heights from before the wrap, so the jump back to the top makes no sound.
    if (y * (y - d) <= 0) SoundManager::Instance().PlayUI(kPassSound);
    // The remainder carries over: 210 + 57 = 267 takes one off mCount and keeps 47, so uneven
    // frames lose no distance.
    for (allspeed += d; allspeed >= kStepRun; allspeed -= kStepRun) --mCount;
    if (Time::FrameCount() % kFlickerEvery == 0 && mRandomName) mRandomName();
    if (mCount < 1) {
        bStart = false;
        bLast = true;
    }
}

void SkillSelectOnePanel::Stop() {
    bLast = false;
    // Only the middle cell settles; the others jump straight to their row.
    if (endindex != 1) {
        SetY(endposy);
        return;
    }
    bRevert = true;
    if (text) text->SetText(skillid > 0 ? LanguageManager::GetSkillName(skillid) : "");
    SoundManager::Instance().PlayUI(kStopSound);
    // Sent with bRevert already set, so Moving() is still true for this cell at that point.
    if (mColumn == kLastReel)
        CUIFrame::SendNotification(NotifyStrings::BattleUI::BATTLE_CHOOSESKILL_ACTION_END);
}

void SkillSelectOnePanel::Settle(float d) {
    const float y = Y();
    // The cell first runs below -30, then climbs at 0.3 of the speed. With d at 57, it goes from
    // -40 to -22.9 and -5.8; the next step would pass 0, so it is put exactly there.
    if (mRevertState == 0) {
        SetY(y - d);
        if (y - d < endposy - kOvershoot) mRevertState = 1;
        return;
    }
    const float up = kBackShare * d;
    if (y + up >= endposy || up < 0.001f) {
        SetY(endposy);
        bRevert = false;
        return;
    }
    SetY(y + up);
}

void SkillSelectOnePanel::OnClick() {
    if (endindex != 1 || skillid <= 0) return;
    if (const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf())
        hero->LearnSkill(skillid);
    CUIFrame::SendNotification(NotifyStrings::BattleUI::BATTLE_CHOOSESKILL_SKILL_CHOOSE, skillid);
}

void SkillSelectColumnPanel::OnCreated() {
    const Ref<SceneObject> parent = Node()->Parent();
    const Ref<SceneObject> strip = parent ? parent->Parent() : nullptr;
    // The controller sits at fg/child/columnctrl, so the reel root is three parents up.
    index = TrailingNumber(strip ? strip->Parent() : nullptr);
    for (int i = 0; i < 3; ++i)
        if (const Ref<SceneObject> cell = Node()->Find(Format("{0}", i)))
            list[i] = cell->GetComponent<SkillSelectOnePanel>();
}

// The label given here takes the flickering names; the final name goes to the label each cell got
// from its own Init.
void SkillSelectColumnPanel::Init(int count, const Ref<Text>& nameText) {
    text = nameText;
    for (const Ref<SkillSelectOnePanel>& cell : list)
        if (cell) cell->AddAction(index, count, {this, [this] { RandomName(); }});
}

void SkillSelectColumnPanel::RandomName() {
    const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf();
    if (!hero || !text) return;
    const int skill = hero->SkillPool().GetRandomSkill();
    if (skill > 0) text->SetText(LanguageManager::GetSkillName(skill));
}

// The answer is known as soon as the spin starts, since AddAction sets endindex; before a first
// spin it is -1.
int SkillSelectColumnPanel::GetCurrentSkillID() const {
    for (const Ref<SkillSelectOnePanel>& cell : list)
        if (cell && cell->GetCurrentSkillID() != -1) return cell->GetCurrentSkillID();
    return -1;
}

void SkillSelectButtonPanel::OnCreated() {
    if (const Ref<SceneObject> ctrl = Node()->Find("fg/child/columnctrl"))
        column = ctrl->GetComponent<SkillSelectColumnPanel>();
    for (int i = 0; i < 3; ++i)
        if (const Ref<SceneObject> cell = Node()->Find(Format("fg/child/columnctrl/{0}", i)))
            list[i] = cell->GetComponent<SkillSelectOnePanel>();
}

// Each cell checks its own end row, so the click can go to all three.
void SkillSelectButtonPanel::OnClick() {
    for (const Ref<SkillSelectOnePanel>& cell : list)
        if (cell) cell->OnClick();
}
