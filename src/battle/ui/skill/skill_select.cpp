/*
 * Pauses the battle, fills three reels with nine skills that the hero draws, and gives the hero
 * the one the player takes. Opening copies the kind of choice from the module, and that copy
 * steers the draw, the heading, the value table and the closing reports. Two notifications then
 * drive the panel: one uncovers the buttons when the spin is over and may mark a reel, the other
 * brings the chosen skill id and closes the window. Closing lifts the pause and the joystick lock
 * and drops the copy, which marks the panel as no longer in use.
 */
#include "battle/ui/skill/skill_select.h"

#include <algorithm>

#include "battle/session/lobby_links.h"
#include "battle/ui/skill/skill_reels.h"

#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/events/event_effect_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/create_room_base.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/skill_tables.h"
#include "config/language/language_manager.h"
#include "config/schema/tuning.h"
#include "core/game/game_mgr.h"
#include "core/game/game_sprite_mgr.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"

REGISTER_MODULE(SkillSelect_Module);
REGISTER_PLAIN_CONTROL(SkillSelect_Control, NotifyStrings::BattleUI::BATTLE_CHOOSESKILL_ACTION_END,
                       NotifyStrings::BattleUI::BATTLE_CHOOSESKILL_SKILL_CHOOSE);
REGISTER_COMPONENT(SkillSelectPanel);

namespace {

using Kind = SkillSelect_Module::ChooseSkillType;

constexpr int kMaxLevelText = 1700055;
constexpr int kUpToLevelText = 300013;
constexpr int kChooseText = 300024;
constexpr int kChooseText2 = 1700007;
constexpr int kStartText = 300021;
constexpr int kAwardText = 1800007;
constexpr int kTakeText = 300022;
constexpr char kLevelUpEvent[] = "16";
constexpr int kRecommendRow = 23;  // global row whose first value, 1, marks the best reel
constexpr int kOpenDataPoint = 66;
constexpr int kCloseDataPoint = 67;
constexpr char kFace[] = "btn_yellow_104";
constexpr char kRecommendedFace[] = "btn_red_84";
constexpr int kFirstStops = 10;  // count steps of the first reel's spin
constexpr int kLaterStops = 5;   // more for each next reel

void ReportDataPoint(int id) {
    lobby_links::ReportDataPoint(id, -1, -1, 0, -1, -1);
}

/// The face of a reel's button, which the recommendation turns red.
Ref<Image> Face(const Ref<CButtonQel>& button) {
    const Ref<SceneObject> fg = button->Node()->Find("fg");
    return fg ? fg->GetComponent<Image>() : nullptr;
}

}  // namespace

// Starts at 1, at which a level-up keeps the plain start heading in SwitchLanguage; from 2 on the
// heading names the level.
int& SkillSelectPanel::CurrentShowLevel() {
    struct Level {
        int value = 1;
    };
    return PerBoot<Level>().value;
}

void SkillSelectPanel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    static constexpr const char* kNames[] = {"skillname0", "skillname1", "skillname2"};
    static constexpr const char* kButtons[] = {"skillbutton0", "skillbutton1", "skillbutton2"};
    static constexpr const char* kReels[] = {"reel0", "reel1", "reel2"};
    fields("cantclickObj", cantclickObj);
    // One index ties a name, a button and a reel together, and the rest of the panel relies on the
    // three arrays keeping that order.
    for (size_t i = 0; i < 3; ++i)
        fields(kNames[i], skillnameList[i])(kButtons[i], skillbutton[i])(kReels[i],
                                                                         chooseskillbutton[i]);
    fields("Text_Level", Text_Level)("Text_Content", Text_Content)("Text_Content2", Text_Content2);
    fields("Ani_bg", entrance[0])("Ani_skill", entrance[1])("Ani_level", entrance[2])("Ani_content",
                                                                                      entrance[3]);
}

void SkillSelectPanel::EnableEntrance(bool enabled) {
    for (const Ref<ClipPlayer>& player : entrance)
        if (player) player->SetEnabled(enabled);
}

void SkillSelectPanel::OnInitialize() {
    for (int i = 0; i < 3; ++i)
        skillbutton[i]->onClick = {chooseskillbutton[i],
                                   [reel = chooseskillbutton[i]] { reel->OnClick(); }};
}

void SkillSelectPanel::OnOpen() {
    // A copy, so a later ResetModuleData cannot change a choice that is already open. It has to be
    // set before SetUpReels, which reads its type to pick the draw.
    mTransfer = SkillSelect_Module::GetModule().GetModuleData();
    CGameMgr::SetPause(true);
    SetUpReels();
    // The last opening may have left one face red, so all three go back to yellow before a new
    // recommendation is made.
    for (const Ref<CButtonQel>& button : skillbutton)
        if (const Ref<Image> face = Face(button))
            face->SetSprite(CGameSpriteMgr::GetUICommon(kFace));
    const auto row =
        DataTableMgr::Instance().GetAllGlobal().Find(&cfg::TGlobal::iID, kRecommendRow);
    // A missing row or a text that is no number gives no value, which compares unequal to 1 and
    // leaves the mark off.
    Recommand_Skill_Flag = row && parse::TryInt(row->sParam1) == 1;
    if (mTransfer->type == Kind::eLevel) ReportDataPoint(kOpenDataPoint);
}

void SkillSelectPanel::SetUpReels() {
    const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf();
    if (!hero) return;
    EnableEntrance(true);
    // Kept until OnClose, which hands this level, read at the opening, to the level-up event.
    level = hero->DataEntity ? hero->DataEntity->GetLevel() : 0;
    CGameBattleMgr::Instance().JoyEnable(false);
    const std::vector<int> nine =
        mTransfer->type == Kind::eFirst ? hero->GetFirstSkill9() : hero->GetSkill9();
    for (int reel = 0; reel < 3; ++reel) {
        const Ref<SkillSelectColumnPanel>& column = chooseskillbutton[reel]->Column();
        for (const Ref<SkillSelectOnePanel>& cell : column->Cells()) {
            // The draw is laid out reel by reel: reel 1 takes places 3, 4 and 5, so its cell 1
            // shows place 3 * 1 + 1 = 4. A draw shorter than nine leaves the remaining cells at
            // -1.
            const size_t place = static_cast<size_t>(3 * reel + cell->Index());
            cell->Init(place < nine.size() ? nine[place] : -1, skillnameList[reel]);
        }
        // The reels stop one after another, the first after ten steps and each next five later.
        column->Init(kFirstStops + kLaterStops * reel, skillnameList[reel]);
        // Asked only after the cells and the column are set up, since the answer comes from the
        // column. A reel with nothing to offer loses its button, so it cannot be taken.
        skillbutton[reel]->Node()->SetActive(OfferedSkill(reel) > 0);
        skillnameList[reel]->SetText("");
    }
    cantclickObj->SetActive(true);
    // With every skill learnt there is nothing to choose, and the battle must not wait for it.
    if (OfferedSkill(0) <= 0 && OfferedSkill(1) <= 0 && OfferedSkill(2) <= 0) {
        logging::Info("SkillSelectPanel: no skill is left to offer");
        // The close is put off through a tween instead of being called in the middle of opening,
        // and it runs unscaled because OnOpen has already paused the game.
        tween::Delay(0, {this, [] { App_Panel::CloseWindow(WindowID_ChooseSkill); }}).Unscaled();
    }
}

int SkillSelectPanel::OfferedSkill(int reel) const {
    const Ref<SkillSelectColumnPanel>& column = chooseskillbutton[reel]->Column();
    return column ? column->GetCurrentSkillID() : -1;
}

// Looks for a cell that still moves; a missing column or cell counts as resting, so it cannot hold
// the answer at false.
bool SkillSelectPanel::ReelsAtRest() const {
    return std::ranges::none_of(chooseskillbutton, [](const Ref<SkillSelectButtonPanel>& reel) {
        const Ref<SkillSelectColumnPanel>& column = reel->Column();
        return column && std::ranges::any_of(column->Cells(), [](const auto& cell) {
                   return cell && cell->Moving();
               });
    });
}

// The first skill of a chapter is valued from its own table, every other choice from the common
// one. A skill without a row is passed over. Worths of 5, 8 and 8 give reel 1, because a later
// reel must be strictly better. If no worth is above -1, the answer is reel 0.
int SkillSelectPanel::RecommendedReel() const {
    const CDTMgr& tables = CDTMgr::Instance();
    const auto value = [&](int skill) -> std::optional<int> {
        if (mTransfer && mTransfer->type == Kind::eFirst) {
            const auto row = tables.DT_Skill_Slotfirst.GetItemByID(skill);
            return row ? std::optional(row->iValue) : std::nullopt;
        }
        const auto row = tables.DT_Skill_Slotin.GetItemByID(skill);
        return row ? std::optional(row->iValue) : std::nullopt;
    };
    int best = -1;
    int winner = 0;
    for (int reel = 0; reel < 3; ++reel) {
        const std::optional<int> worth = value(OfferedSkill(reel));
        if (worth && *worth > best) {
            best = *worth;
            winner = reel;
        }
    }
    return winner;
}

void SkillSelectPanel::SwitchLanguage() {
    // The texts depend on the kind of choice, so there is nothing to write while the panel is not
    // in use.
    if (!mTransfer) return;
    // This heading stays for a first skill and for a level-up shown at level 1; both content lines
    // are then cleared, so no text from an earlier choice remains.
    std::string heading = CommonText(kStartText);
    std::string content;
    std::string content2;
    const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf();
    if (mTransfer->type == Kind::eAward) {
        heading = CommonText(kAwardText);
    } else if (mTransfer->type == Kind::eLevel && CurrentShowLevel() > 1) {
        const bool atMost = hero && hero->DataEntity && hero->DataEntity->IsMaxLevel();
        heading = atMost ? CommonText(kMaxLevelText)
                         : Format(CommonText(kUpToLevelText), CurrentShowLevel());
        content = CommonText(kChooseText);
        content2 = CommonText(kChooseText2);
    }
    Text_Level->SetText(heading);
    Text_Content->SetText(content);
    Text_Content2->SetText(content2);
    for (const Ref<CButtonQel>& button : skillbutton)
        if (const Ref<SceneObject> label = button->Node()->Find("fg/Text"))
            if (const Ref<Text> text = label->GetComponent<Text>())
                text->SetText(CommonText(kTakeText));
}

void SkillSelectPanel::OnControlNotify(const Notification& notification) {
    if (notification.Name == NotifyStrings::BattleUI::BATTLE_CHOOSESKILL_ACTION_END) {
        cantclickObj->SetActive(false);
        // The cover is already off at this point: without the recommendation the buttons still
        // work, and only the red face is left out.
        if (!Recommand_Skill_Flag) return;
        if (const Ref<Image> face = Face(skillbutton[RecommendedReel()]))
            face->SetSprite(CGameSpriteMgr::GetUICommon(kRecommendedFace));
        return;
    }
    if (notification.Name != NotifyStrings::BattleUI::BATTLE_CHOOSESKILL_SKILL_CHOOSE) return;
    const int skillId = notification.Body.As<int>();
    // The skill is added before the window closes, because OnClose dispatches the level-up event
    // to the same hero. Without a hero the tip and the close still follow, so the pause does not
    // outlast the choice.
    if (const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf()) hero->AddSkill(skillId);
    FloatTipsManager::Instance().ShowSkill(skillId);
    App_Panel::CloseWindow(WindowID_ChooseSkill);
}

void SkillSelectPanel::OnClose() {
    // The window root is hidden before this runs; the panel's own object stays on while it is in
    // use.
    if (!mTransfer || !Node()->ActiveSelf()) return;
    // From here on the steps of OnOpen and SetUpReels are undone. Switching the entrance players
    // off lets the next opening switch them on again.
    CGameMgr::SetPause(false);
    EnableEntrance(false);
    CGameBattleMgr::Instance().JoyEnable(true);
    const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf();
    if (mTransfer->type == Kind::eLevel) {
        if (hero) hero->DispatchEvent(kLevelUpEvent, {level});
        if (const Ptr<CreateRoomBase>& room = CGameBattleMgr::Instance().CreateRoomInst())
            room->EventClose(EventCloseTransfer{.windowid = WindowID_ChooseSkill});
        ReportDataPoint(kCloseDataPoint);
    }
    // Emptied before the notification goes out, so a second close, even one caused by a listener,
    // stops at the check above.
    mTransfer.reset();
    CUIFrame::SendNotification(NotifyStrings::BattleUI::BATTLE_CHOOSESKILL_TO_BATTLE_CLOSE);
}
