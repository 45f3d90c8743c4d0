/*
 * Lets the player find a body in a cleared room, see its awards in a window and collect them. The
 * trigger stores the body's info in the shared battle module and opens the window, which looks up
 * the table row from that info, shows one cell per award and sorts the awards into totals and
 * lists. The claim button only sends a request; the awards are given on closing, if the module's
 * BodyCollected flag is set by then. A separate pickup for the dust battle announces itself once
 * and starts the first round.
 */
#include "battle/ui/events/event_body.h"

#include "assets/resource_manager.h"
#include "base/format.h"
#include "base/log.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/session/battle_game.h"
#include "battle/session/events/event_effect_data.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "battle/session/rooms/create_room_base.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/equipment_tables.h"
#include "config/facades/item_tables.h"
#include "config/facades/room_tables.h"
#include "config/facades/skill_tables.h"
#include "config/language/language_manager.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/game_mgr.h"
#include "core/math/utils.h"
#include "core/sound/sound_manager.h"
#include "core/util/common_function.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/popups/prop_one_equip.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"

REGISTER_PLAIN_CONTROL(GameEventBody_Control);
REGISTER_COMPONENT(EventAwardItem);
REGISTER_COMPONENT(EventBodyTrigger);
REGISTER_COMPONENT(GameEventBody_Panel);
REGISTER_COMPONENT(EventModeDustReward);

namespace {

namespace CommonFunction = RoDurir::Utility::CommonFunction;

constexpr int kBaseType = 1;
constexpr int kItemType = 2;
constexpr int kEquipType = 3;
constexpr int kSkillType = 10;
constexpr int kBuffType = 11;
constexpr int kGold = 1;
constexpr int kBattleExp = 100;
constexpr int kSkillPoint = 16;
constexpr int kGotText = 1800008;   // "You got "
constexpr int kClaimText = 300010;  // claim
constexpr int kOpenSound = 1000004;
constexpr int kBodyChapterKey = 100;  // the body table files chapters as chapter + 100
constexpr float kItemTipOffset = -50;
constexpr float kSkillTipOffset = -20;

GameBattle_Module& Module() {
    return GameBattle_Module::GetModule();
}

}  // namespace

// ---- One award ----------------------------------------------------------------------------------

void EventAwardItem::Describe(Fields& fields) {
    fields("mTxtName", mTxtName)("mTxtNum", mTxtNum)("mAward", mAward);
}

void EventAwardItem::SetDropItem(const GameClient::TDropItem& itemCfg) {
    mDropItem = itemCfg;
    Refresh();
}

// Builds the cell from the stored mDropItem, so it can be run again without the caller passing the
// award anew.
void EventAwardItem::Refresh() {
    const CDTMgr& tables = CDTMgr::Instance();
    const GameClient::TDropItem& drop = mDropItem;
    std::string name;
    std::string count = CommonText(kGotText) + std::to_string(drop.iCount);
    // The kind of tip a tap opens: that of the award's type, or none for what has no row to show.
    int tip = drop.iType;
    float tipOffset = kItemTipOffset;
    switch (drop.iType) {
        case kBaseType: {
            const auto row = tables.DT_Item.GetItemByID(drop.iID);
            // A currency without a row stops here, leaving texts and tap handler as they were. The
            // item and equipment cases go on without a row and merely show an empty name.
            if (!row) {
                logging::Error("[EventAwardItem] UpdateUI itemCfg == null, id = {}", drop.iID);
                return;
            }
            mAward->InitCurrency(drop.iID, drop.iCount);
            name = row->sName;
            break;
        }
        case kItemType: {
            const auto row = tables.DT_Item.GetItemByID(drop.iID);
            mAward->InitItem(drop.iID, drop.iCount);
            if (row) name = row->sName;
            break;
        }
        case kEquipType: {
            const auto row = tables.DT_Equip.GetItemByID(drop.iID);
            mAward->InitEquip(drop.iID, 1);
            if (row) name = row->sName;
            // Equipment is shown as a single piece whatever iCount says, matching the 1 passed to
            // InitEquip.
            count = CommonText(kGotText) + "1";
            break;
        }
        case kSkillType:
            mAward->InitSkill(drop.iID, drop.iCount);
            name = LanguageManager::GetSkillName(drop.iID);
            tipOffset = kSkillTipOffset;
            break;
        case kBuffType:
            if (const auto row = tables.DT_Buff_Alone.GetItemByID(drop.iID)) {
                mAward->InitBuff(*row);
                name = row->sNotes;
            } else {
                // No row means no buff cell to fill and nothing for a tip to describe, so a tap
                // falls through to the default case.
                tip = 0;
            }
            tipOffset = kSkillTipOffset;
            break;
        // An unknown type shows neither name nor count, and a tap on it does nothing.
        default:
            count.clear();
            tip = 0;
            break;
    }
    mTxtName->SetText(name);
    mTxtNum->SetText(count);
    // The tip kind and offset are fixed when the cell is built, while the id is read from
    // mDropItem at the time of the tap.
    mAward->OnClickEvent = {this,
                            [this, tip, tipOffset](const Ref<PropOneBase>& cell, const AnyValue&) {
                                const Ref<SceneObject> at = cell->Node();
                                switch (tip) {
                                    case kBaseType:
                                    case kItemType:
                                        CommonFunction::ShowItemTip(mDropItem.iID, at, tipOffset);
                                        break;
                                    case kEquipType:
                                        CommonFunction::ShowEquipTip(mDropItem.iID, at, tipOffset);
                                        break;
                                    case kSkillType:
                                        CommonFunction::ShowSkillTip(mDropItem.iID, at, tipOffset);
                                        break;
                                    case kBuffType:
                                        CommonFunction::ShowBuffTip(mDropItem.iID, at, tipOffset);
                                        break;
                                    default: break;
                                }
                            }};
}

// ---- The body -----------------------------------------------------------------------------------

void EventBodyTrigger::OnCreated() {
    mSphere = Node()->GetComponent<SphereCollider>();
}

void EventBodyTrigger::OnTriggerEnter(const Ref<Collider>& other) {
    if (other) Enter(other->Node());
}

void EventBodyTrigger::OnTriggerStay(const Ref<Collider>& other) {
    if (other) Enter(other->Node());
}

void EventBodyTrigger::OnCollisionEnter(const Collision& collision) {
    Enter(collision.object);
}

// All three contact callbacks end up here. Until every condition holds, mTrigged stays false, so a
// later contact tries again: no active entities left, the other object is the player's own, and
// the room's door is open.
void EventBodyTrigger::Enter(const Ref<SceneObject>& other) {
    CGameBattleMgr& battle = CGameBattleMgr::Instance();
    // Staying counts: one who waits on the body gets it as the room is cleared.
    if (battle.Entity().GetActiveEntityCount() != 0 || !other || mTrigged) return;
    if (!battle.Entity().IsSelfObject(other)) return;
    const Ptr<CreateRoomBase>& room = battle.CreateRoomInst();
    if (!room || !room->IsDoorOpen()) return;
    // Set before the window opens, since contact callbacks can go on arriving while the player
    // stands on the body.
    mTrigged = true;
    // Must come before ShowWindow, because the panel's OnOpen reads this to find its table row.
    Module().TouchingBodyInfo = mBodyInfo;
    App_Panel::ShowWindow(WindowID_EventBody);
    Module().SetBodyOverCb({this, &EventBodyTrigger::OnMeetEventOver});
}

void EventBodyTrigger::OnMeetEventOver() {
    Node()->Destroy();
}

// ---- The window ---------------------------------------------------------------------------------

void GameEventBody_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("_TxtTit", _TxtTit)("BtnDrawAward", BtnDrawAward)("TxtDrawAward", TxtDrawAward);
    fields("_ImgCent", _ImgCent)("mEffItem", mEffItem)("Trans_Content", Trans_Content);
}

void GameEventBody_Panel::OnInitialize() {
    BtnDrawAward->onClick = {this, &GameEventBody_Panel::Collect};
    BtnDrawAward->SetDepondNet(true);
    // This cell is the template that OnOpen clones for each award; it is never filled itself.
    mEffItem->Node()->SetActive(false);
}

// Rebuilds the window for the body last touched. With no body info or no matching row the picture
// is left as it was and the award list is empty.
void GameEventBody_Panel::OnOpen() {
    const std::optional<GameClient::TBodyInfo> body = Module().TouchingBodyInfo;
    // Chapter stage 3 is looked up as 103.
    const int chapter = CGameBattleMgr::Instance().BattleData().ChapterStage() + kBodyChapterKey;
    const auto row = body ? CDTMgr::Instance().DT_Event_Body.GetCfgByLevelAndHeroID(
                                body->iLevel, body->iHeroID, chapter)
                          : Row<cfg::TEvent_Body>();
    // Kept for SwitchLanguage, which fetches the row again by this id to set the title.
    mEventID = row ? row->iEventID : 0;
    if (row && !row->sImg.empty() && _ImgCent) {
        if (const Ptr<Sprite> picture =
                ResourceManager::Load<Sprite>(Format("Images/atlas/EventUI/{0}.png", row->sImg))) {
            _ImgCent->SetSprite(picture);
            _ImgCent->SetNativeSize();
        }
    }
    SoundManager::Instance().PlayUI(kOpenSound);
    // Paired with the SetPause(false) in OnClose.
    CGameMgr::SetPause(true);
    RemoveRows();
    mDropItemList = row ? CommonFunction::ParseDropItemList(row->sAwards)
                        : std::vector<GameClient::TDropItem>();
    for (const GameClient::TDropItem& entry : mDropItemList) {
        const Ref<EventAwardItem> item =
            CommonFunction::CloneToParent<EventAwardItem>(mEffItem->Node(), Trans_Content);
        item->SetDropItem(entry);
        mItemList.push_back(item);
    }
    mSkillPoint = mBattleExp = mAddGold = 0;
    mDropSkills.clear();
    mDropBuffs.clear();
    // Sorts the awards by the way Grant hands them out. Entries of the same currency add up: two
    // gold entries of 50 and 30 make mAddGold 80. Skills and buffs keep their entries, so a
    // repeated one is granted again. Items, equipment and other currency ids get a cell but enter
    // none of these totals or lists.
    for (const GameClient::TDropItem& entry : mDropItemList) {
        if (entry.iType == kBaseType) {
            if (entry.iID == kGold) mAddGold += entry.iCount;
            if (entry.iID == kBattleExp) mBattleExp += entry.iCount;
            if (entry.iID == kSkillPoint) mSkillPoint += entry.iCount;
        } else if (entry.iType == kSkillType) {
            mDropSkills.push_back(entry);
        } else if (entry.iType == kBuffType) {
            mDropBuffs.push_back(entry);
        }
    }
}

// Besides the panel's own texts, each award cell is refreshed, since its name and count are
// language texts too.
void GameEventBody_Panel::SwitchLanguage() {
    TxtDrawAward->SetText(CommonText(kClaimText));
    const auto row = CDTMgr::Instance().DT_Event_Body.GetItemByID(mEventID);
    _TxtTit->SetText(row ? row->sTitle : "");
    for (const Ref<EventAwardItem>& item : mItemList) item->SwitchLanguage();
}

// Sends the request and grants nothing itself; the result is read from BodyCollected when the
// window closes.
void GameEventBody_Panel::Collect() {
    Module().SendTouchBody(CommonFunction::GetCurRoomID());
}

// The template may sit among the children of Trans_Content and has to survive, or the next OnOpen
// would have nothing to clone. The list is emptied with the rows so that SwitchLanguage does not
// reach destroyed cells.
void GameEventBody_Panel::RemoveRows() {
    for (const Ptr<SceneObject>& child : Trans_Content->Children())
        if (child != mEffItem->Node()) child->Destroy();
    mItemList.clear();
}

void GameEventBody_Panel::OnClose() {
    CGameMgr::SetPause(false);
    if (const Ptr<CreateRoomBase>& room = CGameBattleMgr::Instance().CreateRoomInst())
        room->EventClose(EventCloseTransfer{.windowid = WindowID_EventBody});
    RemoveRows();
    mDropItemList.clear();
    // A refused collection leaves the body, and its awards, where they were.
    if (std::exchange(Module().BodyCollected, false)) Grant();
    mSkillPoint = mBattleExp = mAddGold = 0;
    mDropSkills.clear();
    mDropBuffs.clear();
}

// Skill points and gold do not depend on the hero and are added even without one; experience,
// skills and buffs need the hero and are dropped if there is none.
void GameEventBody_Panel::Grant() {
    GameBattle_Module& module = Module();
    module.SkillPoint += mSkillPoint;
    // Called after the points are added, so that the check already sees the new total.
    module.CheckUseSkillPoint();
    const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf();
    if (mBattleExp > 0 && hero && hero->DataEntity)
        hero->DataEntity->AddExpUpdate(static_cast<float>(mBattleExp));
    if (mAddGold > 0) CGameBattleMgr::Instance().BattleData().AddGold(static_cast<float>(mAddGold));
    if (!hero) return;
    for (const GameClient::TDropItem& skill : mDropSkills) {
        hero->AddSkill(skill.iID);
        FloatTipsManager::Instance().ShowSkill(skill.iID);
    }
    for (const GameClient::TDropItem& buff : mDropBuffs)
        CBattleGame::SendBuff(hero, hero, buff.iID);
}

// ---- The dust prize -----------------------------------------------------------------------------

void EventModeDustReward::OnCreated() {
    mSphere = Node()->GetComponent<SphereCollider>();
}

// The exchange lets only the first call through, so repeated contact cannot send the notification
// or start the round twice.
void EventModeDustReward::Enter() {
    if (std::exchange(_isRewarded, true)) return;
    // The screen position is taken from the node, so this has to come before Dispose destroys it.
    // What follows uses only the battle manager and the room.
    CUIFrame::SendNotification(NotifyStrings::BattleUI::BATTLE_GAME_REWARD_DUST_GET_ITEM,
                               Ko::Util::Utils::World2Screen(Node()->Position()));
    Dispose();
    if (CGameBattleMgr::Instance().BattleData().IsRewardDust())
        if (const Ptr<CreateRoomBase>& room = CGameBattleMgr::Instance().CreateRoomInst())
            room->OnFirstRoundStart();
}

void EventModeDustReward::Dispose() {
    Node()->Destroy();
}
