/*
 * Turns a hero's unlock rule into an object that can describe itself, test itself and carry out
 * the unlocking. `ParseCondi` picks a condition and a way by id from two tables of factories and
 * joins them, with the way owned by the condition. The cell then asks `CondiJudge` whether the
 * rule is met and runs `DoWayAction` through `GetWay`. Texts and tests read the game's state at
 * the moment of the call and store no verdict.
 */
#include "features/heroes/role_condi.h"

#include <functional>
#include <map>

#include "base/format.h"
#include "base/parse.h"
#include "base/text.h"
#include "config/data_table_mgr.h"
#include "config/game/game_state.h"
#include "config/language/common_text.h"
#include "features/heroes/role_module.h"
#include "login/login_module.h"

namespace {

using MakeCondi = std::function<std::unique_ptr<RoleCondiBase>()>;
using MakeWay = std::function<std::unique_ptr<RoleWay>()>;

// Holds factories, not instances, because each condition carries its own hero, parameter and way.
// The table is built on the first call.
const std::map<int, MakeCondi>& s_condis() {
    static const std::map<int, MakeCondi> condis = {
        {0, [] { return std::make_unique<RoleCondiComingSoon>(); }},
        {1, [] { return std::make_unique<RoleCondiLevel>(); }},
        {2, [] { return std::make_unique<RoleCondiRoom>(); }},
        {3, [] { return std::make_unique<RoleCondiSignIn>(); }},
    };
    return condis;
}

const std::map<int, MakeWay>& s_ways() {
    static const std::map<int, MakeWay> ways = {
        {1, [] { return std::make_unique<RoleWayGet>(); }},
        {2, [] { return std::make_unique<RoleWayBuy>(); }},
        {3, [] { return std::make_unique<RoleWayComingSoon>(); }},
    };
    return ways;
}

}  // namespace

std::string RoleCondiComingSoon::GetCondiStr() {
    return CommonText(ECommonText::eText_StageComingSoon);
}

std::string RoleCondiLevel::GetCondiStr() {
    const auto level = parse::TryInt(param);
    // A parameter that is not a number gives an empty text here, and in `CondiJudge` a condition
    // that is not met.
    return level ? Format(CommonText(ECommonText::eText_RoleCondiLevel), *level) : std::string();
}

bool RoleCondiLevel::CondiJudge() {
    const auto level = parse::TryInt(param);
    return level && GameState::Current().PlayerLevel() >= *level;
}

void RoleCondiRoom::ReadParam() {
    const std::vector<std::string> parts = text::Split(param, ';');
    const auto value = parts.size() == 1 ? parse::TryInt(parts[0]) : std::nullopt;
    if (!value) return;
    // The last two digits are the room and the thousands digit the chapter: 3012 gives room 12,
    // and (3012 - 12) % 10000 / 1000 = chapter 3, shown as "3-12".
    layerId = *value % 100;
    stageId = (*value - *value % 100) % 10000 / 1000;
}

std::string RoleCondiRoom::GetCondiStr() {
    ReadParam();
    return Format(CommonText(ECommonText::eText_RoleCondiRoom),
                  std::to_string(stageId) + "-" + std::to_string(layerId));
}

bool RoleCondiRoom::CondiJudge() {
    ReadParam();
    // The furthest room of the account as the login says, not as the last battle began.
    const auto& account = Login_Module::GetModule().GetModuleData();
    const int maxStage = account.GetMaxStage();
    const int maxLayer = account.GetMaxLevel();
    // Chapters compare first, rooms only within the same chapter. For "3-12", an account at 4-1
    // passes and so does 3-12, but 3-11 does not.
    return maxStage > stageId || (maxStage == stageId && maxLayer >= layerId);
}

std::string RoleCondiSignIn::GetCondiStr() {
    return CommonText(ECommonText::eText_GetHeroBySignIn);
}

bool RoleCondiSignIn::CondiJudge() {
    const Role_Module::Role* role = Role_Module::GetModule().GetModuleData().roles.Find(roleId);
    return role && role->Data();
}

std::string RoleWayGet::GetWayStr() const {
    return CommonText(ECommonText::eText_RoleWayGet);
}

// Sends the unlock request to the server, whereas `RoleWayBuy` opens the purchase window.
void RoleWayGet::DoWayAction(int roleID) {
    Role_Module::SendUnlockHeroReq(roleID);
}

std::string RoleWayBuy::GetWayStr() const {
    return CommonText(ECommonText::eText_RoleWayBuy);
}

void RoleWayBuy::DoWayAction(int roleID) {
    Role_Module::BuyHero(roleID);
}

std::unique_ptr<RoleCondiBase> RoleCondiMgr::ParseCondi(int roleID,
                                                        const std::vector<std::string>& condiStr) {
    // The rule "2|1|10" reads as: buy, once the player is level 10.
    if (condiStr.size() != 3) return nullptr;
    const auto wayId = parse::TryInt(condiStr[0]);
    const auto condiId = parse::TryInt(condiStr[1]);
    // Both ids are checked here, so the `at` calls below cannot throw.
    if (!wayId || !condiId || !s_ways().contains(*wayId) || !s_condis().contains(*condiId))
        return nullptr;
    std::unique_ptr<RoleCondiBase> condi = s_condis().at(*condiId)();
    // The way has to be set before the condition is handed out, since `GetWay` and `GetTipStr`
    // dereference it without a check.
    condi->SetWay(s_ways().at(*wayId)());
    condi->SetRoleID(roleID);
    condi->SetParam(condiStr[2]);
    return condi;
}
