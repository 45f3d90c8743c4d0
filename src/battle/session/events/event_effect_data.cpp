/*
 * Turns the split text of one event effect into a type number and a list of text arguments, then
 * carries it out. Init does not look at the arguments; IntArg parses them when they are asked for,
 * so a bad one surfaces only then. Apply switches on the type and acts through the current hero,
 * the tips, the battle data or the task module, and finishes by running the callback that Init
 * stored.
 */
#include "battle/session/events/event_effect_data.h"

#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "battle/ui/events/event_task_data.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/room_tables.h"
#include "config/schema/all_game_cfg.h"
#include "net/protocol/item.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/tips/float_tips_manager.h"

using namespace GameClient;

namespace {

constexpr int kBattleExp = 100;  // ROLE_BASE_INFO_TYPE_BATTLE_EXP
constexpr int kAttributeTitle = 800017;

std::string_view TypeName(int type) {
    switch (type) {
        case E_SERVER_ITEM_TYPE_BASE_INFO: return "E_SERVER_ITEM_TYPE_BASE_INFO";
        case E_SERVER_ITEM_TYPE_BASE_ITEM: return "E_SERVER_ITEM_TYPE_BASE_ITEM";
        default: return "E_SERVER_ITEM_TYPE";
    }
}

/// "key op value": the hero takes it, and a tip names it.
void ApplyAttribute(const Ref<CEntityHero>& hero, const std::string& goods) {
    // The hero gets the whole text before it is split. The split serves the tip alone, so text
    // with fewer than three fields is still handed over but shows nothing.
    hero->DataEntity->ExcuteAttributes(std::string_view(goods));
    const std::vector<std::string> parts = text::Split(goods, ' ');
    if (parts.size() < 3) return;
    const std::string& key = parts[0];
    std::string name = DataTableMgr::Instance().getCommonAttrTextBySTID("Attr_" + key);
    if (name.empty() && key.find("HPRecover") != std::string::npos)
        name = DataTableMgr::Instance().getCommonAttrTextBySTID("Attr_HPRecoverFixed");
    // For "HPRecover% + 5" with no text under "Attr_HPRecover%", the name comes from
    // "Attr_HPRecoverFixed" and the tip reads that name followed by "+5%". The percent sign stands
    // in the key, so it has to be put back after the number.
    std::string tip = name + parts[1] + parts[2];
    if (key.find('%') != std::string::npos) tip += "%";
    FloatTipsManager::Instance().Show(CommonText(kAttributeTitle), tip);
}

}  // namespace

void EventEffectData::Init(const std::vector<std::string>& sEff, const Delegate<>& cb) {
    // Empty input leaves the type, arguments and callback of an earlier Init in place.
    if (sEff.empty()) {
        logging::Error("[EventEffectData] Init Error, sEff.Length == 0");
        return;
    }
    mType = parse::Int(sEff[0]);
    mArg.assign(sEff.begin() + 1, sEff.end());
    mApplyCb = cb;
}

int EventEffectData::IntArg(int index) const {
    // Arguments count from 0 after the type: with two of them, 0 and 1 are valid and 2 throws.
    if (index < 0 || static_cast<size_t>(index) >= mArg.size())
        throw std::out_of_range(fmt::format("effect {} has no argument {}", mType, index));
    return parse::Int(mArg[static_cast<size_t>(index)]);
}

void EventEffectData::Apply(Vec3 pos) const {
    // The hero may be null. The cases that use it test for that, while tips, the task and the
    // callback go ahead without it.
    const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf();
    switch (mType) {
        case E_SERVER_ITEM_TYPE_BASE_INFO: {
            const int id = IntArg(0);
            if (id == kBattleExp && hero)
                hero->DataEntity->AddExpUpdate(static_cast<float>(IntArg(1)));
            logging::Info("[EventEffectData] apply mType = {} / id => {}", TypeName(mType), id);
            break;
        }
        case E_SERVER_ITEM_TYPE_BASE_ITEM:
            logging::Info("[EventEffectData] apply mType = {}", TypeName(mType));
            break;
        case E_SERVER_ITEM_TYPE_SKILL:
            if (hero) hero->AddSkill(IntArg(0));
            FloatTipsManager::Instance().ShowSkill(IntArg(0));
            break;
        case E_SERVER_ITEM_TYPE_BUFF:
            if (hero) CBattleGame::SendBuff(hero, hero, IntArg(0));
            break;
        case E_SERVER_ITEM_TYPE_PROP:
            if (hero && !mArg.empty()) ApplyAttribute(hero, mArg[0]);
            break;
        case E_SERVER_ITEM_TYPE_TASK: {
            const int taskId = IntArg(0);
            GameBattle_Module& module = GameBattle_Module::GetModule();
            // The id is stored before the notification and the request go out, so whatever they
            // set off already finds the new task.
            CGameBattleMgr::Instance().BattleData().TaskID = taskId;
            CUIFrame::SendNotification(NotifyStrings::BattleUI::EVENT_TASK_SHOW, true);
            module.SendGetTaskInfoReq(GameBattle_Module::kEventTaskType);
            logging::Info("event apply E_SERVER_ITEM_TYPE_TASK: taskID => {} / => {}", taskId,
                          module.CurEventID);
            // The row is found by the module's current event id, not by the task id. Without a row
            // or accept awards, the award type stays as it was.
            const auto row = CDTMgr::Instance().DT_Event_Custom_Task.GetItemByID(module.CurEventID);
            if (row && !row->sAcceptAwards.empty()) {
                module.TaskAwardType = GameBattle_Module::EventTaskAwardType::Get;
                EventTaskData::Instance().Apply(pos);
            }
            break;
        }
        default: break;
    }
    // Unknown types and a missing hero still reach this call; an exception from IntArg skips it.
    mApplyCb();
}
