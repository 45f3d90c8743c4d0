/*
 * Keeps the player's profile in moduleData and brings it up to date from two sides: query replies,
 * which replace whole records, and the attribute push, which changes single values.
 * UpdateDataNotify splits a push into groups; profile values are written here, while items,
 * equipment, tasks and sales go on to the modules that hold them. The push carries totals rather
 * than differences, so a handler that needs the change must read the held value before it writes
 * the new one. State is stored before the notification that announces it, because listeners read
 * it back through the getters. Without an account the values in the account record cannot be
 * written, yet notifications still go out.
 */
#include "features/main/player_module.h"

#include <string>

#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "battle/session/game_battle_module.h"
#include "battle/ui/levelup/level_up.h"
#include "config/data_table_mgr.h"
#include "config/game/game_state.h"
#include "config/schema/tuning.h"
#include "core/game/game_mgr.h"
#include "core/timing/time_util.h"
#include "features/heroes/bag_item_module.h"
#include "features/heroes/equip/equip_module.h"
#include "features/heroes/role_module.h"
#include "features/main/function_unlock.h"
#include "features/main/limit_time_module.h"
#include "features/reliques/relique_draw_module.h"
#include "features/reliques/relique_module.h"
#include "features/shop/battle_order_module.h"
#include "features/shop/fund_module.h"
#include "features/shop/shopping_proxy.h"
#include "features/shop/time_limit_welfare_module.h"
#include "features/social/achievement_module.h"
#include "features/social/fault_guide/fault_guide_module.h"
#include "features/social/guide/func_guide_tip_items.h"
#include "features/social/guide/func_guide_tip_module.h"
#include "login/login_module.h"
#include "login/sdk/sdk_manager.h"
#include "login/sdk/track_manager.h"
#include "net/proto_controller.h"
#include "net/proto_error_tip.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;
using namespace RouterClient;

REGISTER_MODULE(Player_Module);

namespace {

// Row of the global table whose sParam1 lists platform types separated by '|'.
constexpr int kAmtPlatformsRow = 313;
// Bag item whose presence HasFreeAdPriviledge asks for.
constexpr int kFreeAdItem = 300;
constexpr int kUnnamedPlayerText = 1950014;  // the word for a player, before the account's number

// Item ids in a privilege-card push. Each one sets its own ownership flag in
// OnPrivilegeCardNotify; other ids are ignored there.
constexpr int kPassCard = 60001;
constexpr int kDailyFundCard = 60002;
constexpr int kGrowFundCard = 60003;
constexpr int kGrowFundCard2 = 60004;

// Sale types as SaleIdToSaleType gives them. OnBuySaleNotify acts on these four alone.
constexpr int kSaleDiamonds = 6;
constexpr int kSaleLimitItem = 9;
constexpr int kSaleChapter = 11;
constexpr int kSaleEncourage = 12;

// Calling an empty std::function throws, and a push may arrive while nobody listens, hence the
// test.
void KeyChanged(const Player_Module& module) {
    if (module.keyChangeCallback) module.keyChangeCallback();
}

/// A battle resumed at login opens its window without passing through the game state Gaming, so
/// the state alone would count it as the lobby. A start already sent counts as a battle too: the
/// server pays the ended run before it starts the new one, and a settlement behind the start would
/// close the new run instead.
bool BattleRuns() {
    return CGameMgr::GetGameState() != CGameMgr::EGameState::Main || CGameMgr::IsInGame() ||
           GameBattle_Module::GetModule().StartOut();
}

}  // namespace

std::string Player_Module::PlayerName() const {
    const auto& account = moduleData.AccountInfo;
    if (!account) return {};
    // A record without stBasic and one with an empty name both fall through to the account number.
    if (account->stBasic && !account->stBasic->sName.empty()) return account->stBasic->sName;
    // The account's number as the profile shows it, so that the two agree.
    return Format(CommonText(kUnnamedPlayerText), Format("{0:D4}", account->uUin));
}

// The callbacks are registered before the table is read, so a missing or empty row costs only the
// platform list and not the server messages.
void Player_Module::OnCreate() {
    RegisterProtocol();
    const auto row =
        DataTableMgr::Instance().GetAllGlobal().Find(&cfg::TGlobal::iID, kAmtPlatformsRow);
    if (!row || row->sParam1.empty()) return;
    std::vector<int> platforms;
    // Parts that are not whole numbers are skipped: "1|x|3" gives 1 and 3.
    for (const std::string& part : text::Split(row->sParam1, '|')) {
        if (const auto value = parse::TryInt(part)) platforms.push_back(*value);
    }
    // A row with text but no number stores an empty list, while a missing row leaves the optional
    // unset. bPlatSupportAMT answers false for both.
    AMT_Platforms = std::move(platforms);
}

void Player_Module::RegisterProtocol() {
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE,
                                     {this, &Player_Module::UpdateDataNotify});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_SET_NEWBIE_STEP,
                                     {this, &Player_Module::ParseGuideStepRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_QUERY_USER_INFO,
                                     {this, &Player_Module::ParseQueryUserInfoRsp});
}

// Null when there is no account or the account has no stBasic, so callers must test it. The
// pointer leads into moduleData.AccountInfo; do not keep it across SetAccountInfo, which
// overwrites that record.
TBasic* Player_Module::Basic() {
    auto& account = moduleData.AccountInfo;
    return account && account->stBasic ? &*account->stBasic : nullptr;
}

const TBasic* Player_Module::Basic() const {
    const auto& account = moduleData.AccountInfo;
    return account && account->stBasic ? &*account->stBasic : nullptr;
}

// Each getter answers its fixed default without an account; each setter then does nothing.
#define PROFILE_VALUE(Name, Type, Member, Default)          \
    Type Player_Module::Name() const {                      \
        const TBasic* basic = Basic();                      \
        return basic ? basic->Member : Type(Default);       \
    }                                                       \
    void Player_Module::Name(Type value) {                  \
        if (TBasic* basic = Basic()) basic->Member = value; \
    }

// The last argument is the answer without an account. Experience and the two coin kinds answer 1
// there, so a value of 1 does not prove that an account is held.
PROFILE_VALUE(nExp, uint32_t, nExperince, 1)
PROFILE_VALUE(Gold, uint32_t, nCoins, 0)
PROFILE_VALUE(Diamond, uint32_t, nDiamonds, 0)
PROFILE_VALUE(PayCount, uint32_t, uDiamonAmt, 0)
PROFILE_VALUE(nVit, int, nVit, 0)
PROFILE_VALUE(nUpVit, int, iUpVit, 0)
PROFILE_VALUE(nReliqueCoin, int, iReliqueCoin, 1)
PROFILE_VALUE(nMedalCoin, int, iMedalCoin, 1)
PROFILE_VALUE(bHasMedalPrivilege, bool, bHasMedalPrivilege, false)

#undef PROFILE_VALUE

int Player_Module::nLevel() const {
    const TBasic* basic = Basic();
    return basic ? basic->nLevel : 1;
}

// The one profile setter that logs a missing account; the others return silently. LevelChanged
// relies on the level staying as it was in that case.
void Player_Module::nLevel(int value) {
    TBasic* basic = Basic();
    if (!basic) {
        logging::Error("[Player_Module] nLevel stBasic == null");
        return;
    }
    basic->nLevel = value;
}

// Each read with an account also writes a log line, so fetch the value once rather than polling it
// every frame.
int Player_Module::nVitResumeTime() const {
    const TBasic* basic = Basic();
    if (!basic) return 0;
    logging::Info("-----体力下次恢复时间: {}",
                  TimeUtil::GetDataTimeByTimestamp(basic->nResumeVitTime).ToString());
    return basic->nResumeVitTime;
}

void Player_Module::nVitResumeTime(int value) {
    if (TBasic* basic = Basic()) basic->nResumeVitTime = value;
}

int Player_Module::nMedalExp() const {
    const TBasic* basic = Basic();
    return basic ? basic->iMedalExp : 1;
}

// Experience and medal level must move together: the experience is stored, turned into a level and
// passed to the nMedalLvl setter, which posts the red-point notice. Writing iMedalExp directly
// would leave medalLvl at its old value.
void Player_Module::nMedalExp(int value) {
    TBasic* basic = Basic();
    if (!basic) return;
    basic->iMedalExp = value;
    nMedalLvl(SetMedalLvl(value));
}

uint32_t Player_Module::nMoneyAMT() const {
    const TBasic* basic = Basic();
    return basic ? basic->uMoneyAmt : 0;
}

void Player_Module::nMoneyAMT(int64_t value) {
    TBasic* basic = Basic();
    // The field is unsigned, so a negative amount is ignored and the old one kept; the cast would
    // turn -1 into 4294967295.
    if (basic && value >= 0) basic->uMoneyAmt = static_cast<uint32_t>(value);
}

// The level lives in this module and not in the account record, so it is stored even without an
// account and outlasts SetAccountInfo. The notice goes out even when the level is unchanged.
void Player_Module::nMedalLvl(int value) {
    medalLvl = value;
    CUIFrame::SendNotification(NotifyStrings::Mode_BattleOrder::UpdateRedPoint);
}

// A list holding just 0 admits every platform. Otherwise the current type must be in the list:
// "1|3" admits types 1 and 3 only, and a 0 beside other numbers is compared like any other type.
bool Player_Module::bPlatSupportAMT() const {
    if (!AMT_Platforms) return false;
    if (AMT_Platforms->size() == 1 && AMT_Platforms->front() == 0) return true;
    return std::ranges::count(*AMT_Platforms, SDKManager::Instance().GetPlatformType()) > 0;
}

// Both parts are needed: holding the item counts for nothing on a platform outside the list.
bool Player_Module::HasFreeAdPriviledge() const {
    return BagItem_Module::GetItem(kFreeAdItem) && bPlatSupportAMT();
}

// Hands back the level that BattleOrder_Module answers and stores nothing in this module;
// nMedalExp does the storing.
int Player_Module::SetMedalLvl(int exp) {
    return BattleOrder_Module::SetMedalLvl(exp);
}

// Judged by the stored reply, without asking the server, and false until a first good reply has
// come.
bool Player_Module::IsNeedSendGameOver() const {
    return moduleData.QueryUserInfoRsp && moduleData.QueryUserInfoRsp->iClearAwardState == 1;
}

void Player_Module::SendQueryUserInfoReq() {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_QUERY_USER_INFO);
    logging::Info("SendQueryUserInfoReq");
}

void Player_Module::ParseQueryUserInfoRsp(const TQueryUserInfoRsp& reply) {
    logging::Info("ParseQueryUserInfoRsp iret ={}, mode:{}, iPlayerState:{}", reply.iRet,
                  reply.iGameMode, reply.iPlayerState);
    // A failed reply leaves the last good one in place and posts no notification, so a listener
    // waiting for Query_UserInfo_Rsp hears nothing.
    if (ProtoErrorTip::Failed(reply.iRet)) {
        logging::Info("ParseQueryUserInfoRsp :{}", reply.iRet);
        return;
    }
    moduleData.QueryUserInfoRsp = reply;
    using Phase = Role_Module::E_PHASE_STATE;
    // The phase is the one Role_Module holds; the reply's own iPlayerState is only logged.
    const Phase phase = Role_Module::GetModule().GetModuleData().playerState;
    // Settles a run whose award is still open. That needs a hero in the revive or over phase, game
    // mode 0, a finished tutorial and no battle running or requested. Each test can stop it alone:
    // with iClearAwardState 1 and iGameMode 2, for example, nothing is sent. The event tasks are
    // checked before the game-over request goes out.
    if (reply.iClearAwardState == 1 &&
        (phase == Phase::E_PHASE_STATE_REVIVE || phase == Phase::E_PHASE_STATE_OVER) &&
        reply.iGameMode == 0 && !GameState::Current().NeedsTutorial() && !BattleRuns()) {
        GameBattle_Module& battle = GameBattle_Module::GetModule();
        battle.CheckFinishEventTask(true);
        battle.SendGameOverReq({}, {});
        logging::Info("send  E_PHASE_STATE_REVIVE GameOver req");
    }
    // Posted for every good reply, whether or not a settlement was sent, and after the reply is
    // stored, so that listeners can read it.
    CUIFrame::SendNotification(NotifyStrings::Mode_Login::Query_UserInfo_Rsp);
}

// Changes nothing locally. The step counts as finished only when ParseGuideStepRsp receives the
// server's reply.
void Player_Module::SendGuideStepReq(int step, int newBieType) {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_SET_NEWBIE_STEP,
                             {.iStep = step, .iNewBieType = newBieType});
    logging::Info("SendGuideStepReq  step:{},iNewBieType:{}", step, newBieType);
}

namespace {

/// Records a guide's confirmed step and sends its bubble back to the pool; `earlierSteps`, when
/// the guide has them, have their bubbles go back with it.
void FinishGuideStep(int type, int step, const std::vector<int>* earlierSteps = nullptr) {
    FuncGuideTip_Module::GetModule().UpdateData(type, step);
    FuncGuideTipItemManager& tips = FuncGuideTipItemManager::Instance();
    tips.RecycleItem(step);
    if (!earlierSteps) return;
    // Bubbles of steps before the confirmed one may still be out. With the list 1, 2, 3 and step
    // 3, bubble 3 goes back first, then 1 and 2. A step that is not in the list gives the end
    // iterator, and then no earlier bubble is touched.
    const auto at = std::ranges::find(*earlierSteps, step);
    for (auto earlier = earlierSteps->begin(); at != earlierSteps->end() && earlier != at;
         ++earlier)
        tips.RecycleItem(*earlier);
}

}  // namespace

// The reply holds one entry per guide kind, indexed by FuncitonType, and the entry is that guide's
// finished step. The whole list is stored in the login data first; then the guide now running is
// advanced, and last the advert guides.
void Player_Module::ParseGuideStepRsp(const TSetNewbieStepRsp& reply) {
    if (ProtoErrorTip::Failed(reply.iRet)) return;
    const std::vector<int>& steps = reply.reptCurrFinishedStep;
    Login_Module::GetModule().GetModuleData().SetNewbieFinishedSteps(steps);
    logging::Info("ParseGuideStepRsp :{},step:{}", reply.iRet,
                  steps.empty() ? std::string() : std::to_string(steps[0]));
    FuncGuideTip_Module& guides = FuncGuideTip_Module::GetModule();
    const int type = guides.GetCurFuncGuideType();
    // The index is checked as well as the size because the list may be shorter than the enum: 13
    // entries cover types 0 to 12, and BattleOrder, which is 13, needs a fourteenth. Without the
    // check steps[type] would read past the end.
    if (steps.size() > 12 && type >= 0 && static_cast<size_t>(type) < steps.size()) {
        const int step = steps[type];
        const auto notify = [](const char* name) { CUIFrame::SendNotification(name); };
        switch (type) {
            // Finishing the first step of the guide's array calls for the second part, and
            // finishing the second calls for the third. The old bubble is recycled before the
            // notification, so the next part starts without it.
            case ExploreRelique:
                FinishGuideStep(type, step);
                if (step == guides.ExploreReliqueGuideStepArr[0])
                    notify(NotifyStrings::Mode_Relique::ReliqueGuideStep2);
                if (step == guides.ExploreReliqueGuideStepArr[1])
                    notify(NotifyStrings::Mode_Relique::ReliqueGuideStep3);
                break;
            // Same chain as the relique guide, but with fixed step numbers instead of an array;
            // step 2001 leads to the second part and 2002 to the third.
            case ProduceContent:
                FinishGuideStep(type, step);
                if (step == 2001) notify(NotifyStrings::Mode_OfflineAward::Guide_Produec);
                if (step == 2002) notify(NotifyStrings::FuncGuide::ProduceGuideStep3);
                break;
            // This guide and StrengthHero pass their step array, so bubbles of earlier steps are
            // recycled too, even if those steps were passed over.
            case UnLockRevuz:
                FinishGuideStep(type, step, &guides.UnLockRevuzGuideStepArr);
                if (step == guides.UnLockRevuzGuideStepArr[0])
                    notify(NotifyStrings::Mode_Role::UnLockRevuzStep2);
                if (step == guides.UnLockRevuzGuideStepArr[1])
                    notify(NotifyStrings::Mode_Role::UnLockRevuzStep3);
                break;
            case StrengthHero:
                FinishGuideStep(type, step, &guides.UnLockStrengthHeroGuideStepArr);
                if (step == guides.UnLockStrengthHeroGuideStepArr[0])
                    notify(NotifyStrings::Mode_Equip::StrengthHeroGuideStep2);
                if (step == guides.UnLockStrengthHeroGuideStepArr[1])
                    notify(NotifyStrings::Mode_Role::UpdateStrengthHeroStep3);
                break;
            case BattleOrder: FinishGuideStep(type, step); break;
            default: break;  // no other guide is confirmed here
        }
    }
    // Runs outside the check above, whichever guide is current, and tests each index by itself. A
    // list of six entries still updates types 4 and 5 and leaves 6 to 8 alone.
    for (int adType = E_NEWBIE_TYPE_AD1; adType <= E_NEWBIE_TYPE_AD5; ++adType) {
        if (static_cast<size_t>(adType) < steps.size()) guides.UpdateData(adType, steps[adType]);
    }
}

// One push may carry several groups; they are handled in the order sent, and unknown kinds are
// skipped. Some groups hold the new data itself. For skins, heroes and reward stages the push is
// only a signal, and the data is requested from the server again.
void Player_Module::UpdateDataNotify(const TDataNotify& notify) {
    for (const TDataNotifyGroup& group : notify.reptDataGroup) {
        switch (group.eNotifyType) {
            case NotifyType_Profile: OnProfileNotify(group); break;
            case NotifyType_Item: OnItemNotify(group); break;
            case NotifyType_EquipmentAdd: OnEquipAddNotify(group); break;
            case NotifyType_EquipmentDel: OnEquipRemoveNotify(group); break;
            case NotifyType_Natural: OnNaturalNotify(group.reptDataItem); break;
            case NotifyType_Hero: OnHeroChangeNotify(group); break;
            case NotifyType_Skin: Role_Module::SendQueryAllSkinListReq(); break;
            case NotifyType_Charge: OnBuySaleNotify(group); break;
            case NotifyType_Task: OnTaskNotify(group); break;
            case NotifyType_Refresh_Reward_Stage:
                GameBattle_Module::GetModule().Send_Reward_Mode_Info_Req();
                break;
            case NotifyType_Privilege_Card: OnPrivilegeCardNotify(group); break;
            default: break;
        }
    }
}

// Applies each item in turn, then announces the group once. An item's iTotalCnt is the new total,
// not a difference, so a repeated push does no harm to the stored values.
void Player_Module::OnProfileNotify(const TDataNotifyGroup& group) {
    std::vector<int> subIds;
    for (const TDataNotifyItem& item : group.reptDataItem) {
        // Collected for ids the switch does not know as well, so listeners to UpdateData see every
        // id in the group.
        subIds.push_back(item.iItemID);
        const int v = item.iTotalCnt;
        TBasic* basic = Basic();
        switch (item.iItemID) {
            case NotifySubType_Exp:
                if (basic) basic->nExperince = static_cast<uint32_t>(v);
                logging::Info("OnProfileNotify NotifySubType_Exp :{}", nExp());
                break;
            case NotifySubType_Lvl: LevelChanged(v); break;
            // The vitality setters do not tell the listener, so each of these three cases calls
            // KeyChanged itself after the write.
            case NotifySubType_Vit:
                if (basic) basic->nVit = v;
                KeyChanged(*this);
                break;
            case NotifySubType_UpVit:
                if (basic) basic->iUpVit = v;
                KeyChanged(*this);
                break;
            case NotifySubType_Vit_Resume_TIME:
                if (basic) basic->nResumeVitTime = v;
                KeyChanged(*this);
                break;
            case NotifySubType_Diamon:
                // The difference has to be taken before the total is overwritten. With 100 held, a
                // push of 130 gives 30, which is tracked as earned; a push of 80 gives -20, which
                // is spending and is not tracked. The notification comes after both writes, so
                // listeners can read the new total and the change.
                DiamondChangedAmount = v - static_cast<int>(basic ? basic->nDiamonds : 0);
                if (basic) basic->nDiamonds = static_cast<uint32_t>(v);
                CUIFrame::SendNotification(NotifyStrings::Mode_Player::ChangeData, item);
                if (DiamondChangedAmount > 0)
                    TrackManager::TrackEarnDiamond(DiamondChangedAmount, v);
                break;
            case NotifySubType_Coin:
                // Same order as for diamonds. IsGoldRise answers from this amount until the next
                // gold push.
                GoldChangedAmount = v - static_cast<int>(basic ? basic->nCoins : 0);
                if (basic) basic->nCoins = static_cast<uint32_t>(v);
                CUIFrame::SendNotification(NotifyStrings::Mode_Player::ChangeData, item);
                if (GoldChangedAmount >= 1) TrackManager::TrackEarnGold(GoldChangedAmount, v);
                break;
            case NotifySubType_MaxLayer:
                logging::Info("notify maxLayer :{}", v);
                Login_Module::GetModule().GetModuleData().SetMaxLevel(v);
                break;
            case NotifySubType_MaxChapter:
                logging::Info("notify maxChapter :{}", v);
                // Compares the held stage with the pushed one, so it must run before SetMaxStage.
                // Only the step from 1 to exactly 102 triggers the calculation; a later push of
                // 102 finds 102 held and skips it.
                if (Login_Module::GetModule().GetModuleData().GetMaxStage() == 1 && v == 102) {
                    FunctionUnLock_Module::GetModule().CalculateUnLockRevuzFun();
                }
                Login_Module::GetModule().GetModuleData().SetMaxStage(v);
                break;
            case NotifySubType_YWB:
                if (basic) basic->iReliqueCoin = v;
                logging::Info("nReliqueCoin Player_Module:{}", nReliqueCoin());
                CUIFrame::SendNotification(NotifyStrings::Relique::RELIQUE_COIN);
                break;
            // Goes through the setter rather than the field, so that the medal level and its red
            // point follow the experience.
            case NotifySubType_Medal_EXP: nMedalExp(v); break;
            case NotifySubType_Achievement_EXP:
                Achievement_Module::GetModule().OnAchievementExpChanged(v);
                break;
            case NotifySubType_Medal_Privilege:
                // The flag is written first, so the windows refreshed by the notices below read
                // the new right. The requests then fetch what depends on it: user information,
                // reward modes and the medal panel.
                if (basic) basic->bHasMedalPrivilege = v >= 1;
                SendQueryUserInfoReq();
                CUIFrame::SendNotification(NotifyStrings::Mode_Shopping::Update_Battle_Order);
                CUIFrame::SendNotification(NotifyStrings::Mode_Shopping::Update_Charge_Tip);
                GameBattle_Module::GetModule().Send_Reward_Mode_Info_Req();
                BattleOrder_Module::SendGetMedalPanelReq();
                break;
            case NotifySubType_Money_AMT:
                // A negative total is refused by the setter, and the tip is then refreshed with
                // the amount held before.
                nMoneyAMT(v);
                logging::Info("【充值】当前总充值金额（单位:分）= {}", nMoneyAMT());
                CUIFrame::SendNotification(NotifyStrings::Mode_Shopping::Update_Charge_Tip);
                break;
            default: break;
        }
    }
    // Sent once after the loop, so a listener sees all values of the group in their final state.
    // An empty group still sends it, with an empty list.
    CUIFrame::SendNotification(NotifyStrings::Mode_Player::UpdateData, subIds);
}

void Player_Module::LevelChanged(int level) {
    // Read before the write, since the old level decides whether this is a rise and is needed
    // again for the window and the unlocks.
    const int old = nLevel();
    nLevel(level);
    // Reads the level back instead of using the argument. Without an account the setter stored
    // nothing, both reads answer 1, and no level-up is shown.
    if (nLevel() > old) {
        if (const auto& account = moduleData.AccountInfo) {
            const std::string uin = std::to_string(account->uUin);
            SDKManager::Instance().SubmitRoleInfo(uin, uin, std::to_string(nLevel()),
                                                  std::to_string(account->iZoneID), "", "0");
        }
        showLevelUpWindow(old, nLevel());
        ReliqueDraw_Module::GetModule().UpdateOpenByLevel();
        LimitTime_Module::GetModule().UpdateDateByLevel();
    }
    logging::Info("OnProfileNotify NotifySubType_Lvl :{}", nLevel());
    // The guide and the unlocks are refreshed even if the level did not rise. The unlocks take
    // both ends of the change, because one push can cross several levels, for example from 4 to 6.
    FaultGuide_Module::GetModule().UpdateData(nLevel());
    FunctionUnLock_Module::GetModule().CalculateUnLockFunList(old, level);
    TrackManager::TrackLevelUp(nLevel());
}

// The levels are stored before any return, so a window opened later, by other code, still finds
// them.
void Player_Module::showLevelUpWindow(int from, int level) {
    LevelUp_Module::ModuleData& shown = LevelUp_Module::GetModule().GetModuleData();
    shown.fromLevel = from;
    shown.level = level;
    GameBattle_Module& battle = GameBattle_Module::GetModule();
    // During a battle scene the window opens only while the battle module allows it; otherwise
    // nothing is queued here.
    if (App_Panel::SceneState() == EGameSceneState::eBattle && !battle.GetShowLevelUpState())
        return;
    // The game-over display is being held back, so opening now would get ahead of it. The flag
    // hands the opening over.
    if (battle.needDelayGameoverUI) {
        battle.needShowLevelUpUI = true;  // the task-finish window opens it
        return;
    }
    App_Panel::ShowWindow(WindowID_LevelUp);
}

namespace {

// Takes a plain function pointer, so the lambdas passed in must not capture anything.
std::string ItemList(const std::vector<TDataNotifyItem>& items,
                     std::string (*describe)(const TDataNotifyItem&)) {
    if (items.empty()) return "空的";
    std::vector<std::string> parts;
    for (const TDataNotifyItem& item : items) parts.push_back(describe(item));
    return text::Join(parts, "，");
}

}  // namespace

void Player_Module::OnItemNotify(const TDataNotifyGroup& group) {
    logging::Info("【背包系统】背包物品更新：{}",
                  ItemList(group.reptDataItem, [](const TDataNotifyItem& item) {
                      return "itemId = " + std::to_string(item.iItemID) +
                             "、itemCount = " + std::to_string(item.iTotalCnt);
                  }));
    std::vector<TItemInfo> records;
    for (const TDataNotifyItem& item : group.reptDataItem) {
        // The count is the total now owned, not the number gained, so the bag must take it as the
        // new amount.
        records.push_back({.iItemId = item.iItemID,
                           .iItemCount = item.iTotalCnt,
                           .iExpiredTime = item.iExpiredTime});
    }
    // The bag is updated before the notice and the red-point check, as both concern its new
    // contents.
    BagItem_Module::GetModule().UpdateItems(records);
    CUIFrame::SendNotification(NotifyStrings::Mode_BagItem::UpdateData, group);
    Equip_Module::CheckHeroUpgradeRedPoint();
}

void Player_Module::OnEquipAddNotify(const TDataNotifyGroup& group) {
    logging::Info("【装备系统】服务器通知增加装备：{}",
                  ItemList(group.reptDataItem, [](const TDataNotifyItem& item) {
                      return std::to_string(item.iItemID) + " / " + std::to_string(item.iItemCnt);
                  }));
    if (!group.reptDataItem.empty()) {
        std::vector<TEquipmentItem> records;
        for (const TDataNotifyItem& item : group.reptDataItem) {
            // The push reuses general fields for equipment: iItemCnt carries the level and not a
            // count, and sData is "1" for an evaluated piece. A pushed piece is marked new and has
            // position 0.
            records.push_back({.sUniqueID = item.sUinqID,
                               .nEquipID = static_cast<uint32_t>(item.iItemID),
                               .bEvaluation = item.sData == "1",
                               .sPrefixName = "",
                               .iPos = 0,
                               .bNew = true,
                               .nLevel = item.iItemCnt});
        }
        Equip_Module::GetModule().UpdateEquips(records);
    }
    // Sent for an empty group too, although UpdateEquips is skipped then.
    CUIFrame::SendNotification(NotifyStrings::Mode_Equip::UpdateData);
}

void Player_Module::OnEquipRemoveNotify(const TDataNotifyGroup& group) {
    // Removal goes by unique id, so the other fields keep their defaults. The equipment id would
    // not do, since several pieces can share it.
    std::vector<TEquipmentItem> records;
    for (const TDataNotifyItem& item : group.reptDataItem)
        records.push_back({.sUniqueID = item.sUinqID});
    Equip_Module::GetModule().RemoveEquips(records);
    CUIFrame::SendNotification(NotifyStrings::Mode_Equip::UpdateData);
}

void Player_Module::OnNaturalNotify(const std::vector<TDataNotifyItem>& items) {
    for (const TDataNotifyItem& item : items) {
        // Here iItemCnt is the level, as with equipment, and iProgress travels beside it.
        Relique_Module::GetModule().UpdateReliqueData(
            {.iID = item.iItemID, .iLvl = item.iItemCnt, .iProgress = item.iProgress}, false);
    }
}

// Only the hero's id is used; the details come with the reply to the query, one request for each
// item.
void Player_Module::OnHeroChangeNotify(const TDataNotifyGroup& group) {
    for (const TDataNotifyItem& item : group.reptDataItem)
        Role_Module::SendQueryHeroReq(item.iItemID);
}

void Player_Module::OnBuySaleNotify(const TDataNotifyGroup& group) {
    // A purchase for money may be the first, which opens the Starter window's days of gifts: the
    // window asks again at once, rather than denying the purchase until the next login.
    if (!group.reptDataItem.empty()) {
        TimeLimitWelfare_Module::SendSCInfoReq();
        TimeLimitWelfare_Module::SendSCSRJLInfoReq();
    }
    const auto& types = ShoppingProxy::GetModule().GetModuleData().SaleIdToSaleType();
    for (const TDataNotifyItem& item : group.reptDataItem) {
        const auto found = types.find(item.iItemID);
        // A sale id missing from the table has no known type, so nothing is refreshed for it.
        if (found == types.end()) continue;
        switch (found->second) {
            case kSaleLimitItem:
                // A pack is bought outside the game, so the game says what it gave.
                ShoppingProxy::ShowPackReceipt(item.iItemID);
                ShoppingProxy::SendQuerySaleItemListReq(found->second);
                break;
            case kSaleDiamonds: ShoppingProxy::SendQuerySaleItemListReq(found->second); break;
            case kSaleChapter:
                logging::Info("【章节开启礼包】BuySaleNotify: saleID= {}", item.iItemID);
                ShoppingProxy::SendQuerySaleItemListReq(kSaleChapter);
                break;
            // Handled by the welfare module instead of by asking for a sale list again.
            case kSaleEncourage:
                logging::Info("【失败礼包】BuySaleNotify: saleID= {}", item.iItemID);
                TimeLimitWelfare_Module::GetModule().OnBuySaleItemRsp(item.iItemID);
                break;
            default: break;
        }
    }
}

void Player_Module::OnTaskNotify(const TDataNotifyGroup& group) {
    logging::Info("[Player_Module] OnTaskNotify => ");
    // An empty push stops here, so neither module is called with an empty list.
    if (group.reptTaskNotify.empty()) return;
    logging::Info("[Player_Module] OnTaskNotify taskCnt => {}", group.reptTaskNotify.size());
    GameBattle_Module::GetModule().UpdateTaskInfoList(group.reptTaskNotify);
    Achievement_Module::GetModule().OnTaskNotify(group.reptTaskNotify);
}

// A count above 0 means owned and 0 takes the right away again. Each flag is set before its panel
// is requested. The pass flag lies in the account record and is lost without one, while the three
// fund flags are members and are kept.
void Player_Module::OnPrivilegeCardNotify(const TDataNotifyGroup& group) {
    for (const TDataNotifyItem& item : group.reptDataItem) {
        const bool owned = item.iItemCnt > 0;
        switch (item.iItemID) {
            case kPassCard:
                bHasMedalPrivilege(owned);
                SendQueryUserInfoReq();
                GameBattle_Module::GetModule().Send_Reward_Mode_Info_Req();
                BattleOrder_Module::SendGetMedalPanelReq();
                break;
            case kDailyFundCard:
                bDailyFundCard = owned;
                Fund_Module::SendDailyFundPanelReq();
                break;
            case kGrowFundCard:
                bGrowFundCard = owned;
                // The argument is the growth fund's tab, matching the flag just set.
                Fund_Module::SendGrowFundPanelReq(1);
                break;
            case kGrowFundCard2:
                bGrowFundCard_2 = owned;
                Fund_Module::SendGrowFundPanelReq(2);
                break;
            default: break;
        }
    }
}
