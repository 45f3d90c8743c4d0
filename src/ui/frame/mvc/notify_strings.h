/*
 * Supplies the texts that go into `Notification::Name`, as compile-time constants grouped in
 * namespaces. The namespace is no part of the text: where a text starts with a feature's name, the
 * literal itself says so, and many do not. A new text therefore has to be checked against the
 * whole header, not just its own group. Match by characters, as `std::string` does, and not by
 * pointer, since equal literals in two source files need not share an address.
 */
#pragma once

/// The names of the notifications, by the feature that sends them. Only the text counts: two
/// constants with one text are one notification.
namespace NotifyStrings {

using Name = const char*;

// Sent by no feature in particular.
constexpr Name PUB_LANGUAGE_UPDATE = "PUB_LANGUAGE_UPDATE";
constexpr Name PUB_NOTIFICATION = "PUB_NOTIFICATION";
constexpr Name PUB_UI_UPDATE_CURRENCY = "PUB_UI_UPDATE_CURRENCY";
constexpr Name UseCurrency = "UseCurrency";
constexpr Name GetCurrency = "GetCurrency";
// `UseCurrency` is the beginning of this text, so a listener must compare whole texts; a test of
// the beginning would take this one for the other.
constexpr Name UseCurrencyKey = "UseCurrencyKey";
constexpr Name CurrencyUI_StartAddGold = "CurrencyUI_StartAddGold";
constexpr Name CurrencyUI_EndAddGold = "CurrencyUI_EndAddGold";
constexpr Name CurrencyKeyRotate = "CurrencyKeyRotate";
constexpr Name PUB_NETCONNECT_UPDATE = "PUB_NETCONNECT_UPDATE";

namespace Mode_Login {
// The text has a small l in "login" where the constant has a capital one. Comparison heeds case,
// so use the constant rather than typing the text from its name.
constexpr Name Plat_Login_Rsp = "Mode_Login_Plat_login_Rsp";
constexpr Name Plat_Regist_Rsp = "Mode_Login_Plat_Regist_Rsp";
constexpr Name Plat_ZoneList_Rsp = "Mode_Login_Plat_ZoneList_Rsp";
constexpr Name Plat_EnterGame_Rsp = "Mode_Login_Plat_EnterGame_Rsp";
constexpr Name Open_Login_Panel = "Mode_Login_Open_Login_Panel";
constexpr Name Binding_Success = "Mode_Login_Binding_Success";
constexpr Name BindZorvan_Success = "Mode_Login_BindZorvan_Success";
constexpr Name OneKey_Regist = "Mode_Login_OneKey_Regist";
constexpr Name Annoucement = "Mode_Login_Annoucement";
constexpr Name VerifyName = "Mode_Login_VerifyName";
constexpr Name OfficialWriteLocal = "Mode_Login_OfficialWriteLocal";
constexpr Name FillAccountInfo = "Mode_Login_FillAccountInfo";
constexpr Name ResetPwd = "Mode_Login_ResetPwd";
// From here the group mixes texts with and without "Mode_Login_". This one is found as
// "Query_UserInfo_Rsp", and putting the prefix before it would name a different notification.
constexpr Name Query_UserInfo_Rsp = "Query_UserInfo_Rsp";
constexpr Name OfficialLoginFail = "Mode_Login_OfficialLoginFail";
constexpr Name CloseHWRelateAlreadyCallback = "CloseHWRelateAlreadyCallback";
constexpr Name CloseHWChargeCallback = "CloseHWChargeCallback";
}  // namespace Mode_Login

namespace Mode_Role {
// `UpdateData` is declared in several groups with a different text in each, here
// "Mode_Role_UpdateData" and in `Mode_Equip` "Mode_Equip_UpdateData". Write the group with the
// name: after a `using namespace` for two such groups the bare name is ambiguous and does not
// compile.
constexpr Name UpdateData = "Mode_Role_UpdateData";
// The text says "ChangeRole", without the d of the constant.
constexpr Name ChangedRole = "Mode_Role_ChangeRole";
constexpr Name RoleNotify = "Mode_Role_RoleNotify";
constexpr Name BuyHero = "Mode_Role_BuyHero";
constexpr Name BuySkin = "Mode_Role_BuySkin";
constexpr Name UnLockRevuzStep2 = "UnLockRevuzStep2";
constexpr Name UnLockRevuzStep3 = "UnLockRevuzStep3";
constexpr Name RoleUpgrade = "RoleUpgrade";
constexpr Name RoleBreak = "RoleBreak";
constexpr Name NextRole = "Mode_Role_NextRole";
constexpr Name UpdateSkinData = "Mode_Role_UpdateSkinData";
constexpr Name UpdateBtnSelectHero = "Mode_Role_UpdateBtnSelectHero";
constexpr Name UpdateStrengthHeroStep3 = "UpdateStrengthHeroStep3";
constexpr Name BrowseSkin = "BrowseSkin";
}  // namespace Mode_Role

namespace Mode_Equip {
// Has no feature in its text, so no other group can use "UpdateLevelData" for something else
// without the two becoming one.
constexpr Name UpdateLevelData = "UpdateLevelData";
// The text begins with "Unwear" although the constant begins with "Update". In a log or a debugger
// look for "UnwearLevelWearData".
constexpr Name UpdateLevelWearData = "UnwearLevelWearData";
constexpr Name UpdateData = "Mode_Equip_UpdateData";
constexpr Name UnwearEquip = "Mode_Equip_UnwearEquip";
constexpr Name ChooseWear = "Mode_Equip_ChooseWear";
constexpr Name CancelChoose = "Mode_Equip_CancelChoose";
constexpr Name Melt_SelectEquip = "Mode_Equip_Melt_SelectEquip";
constexpr Name Melt_SelectCurEquip = "Mode_Equip_Melt_SelectCurEquip";
constexpr Name Melt_Done = "Mode_Equip_Melt_Done";
constexpr Name EvaluationDone = "Mode_Equip_EvaluationDone";
// Separate from `UpdateStrengthHeroStep3` in `Mode_Role` and from `StrengthHero` in `MainUI`. The
// step number is just a part of the text; nothing here puts the steps in order.
constexpr Name StrengthHeroGuideStep2 = "StrengthHeroGuideStep2";
// The next two texts start with this one, yet a listener for "Mode_Equip_Upgrade" is not told of
// "Mode_Equip_UpgradeWear" or "Mode_Equip_UpgradeAttribute".
constexpr Name Upgrade = "Mode_Equip_Upgrade";
constexpr Name UpgradeWear = "Mode_Equip_UpgradeWear";
constexpr Name UpgradeAttribute = "Mode_Equip_UpgradeAttribute";
// The text is "Mode_Equip_Wear_Equip_Rsp", which cannot be derived from the constant by adding the
// group's prefix.
constexpr Name WearEquip = "Mode_Equip_Wear_Equip_Rsp";
constexpr Name Melt_Equip_Rsp = "Mode_Equip_Melt_Equip_Rsp";
constexpr Name Close_AdGoldPanel = "Close_AdGoldPanel";
}  // namespace Mode_Equip

namespace Mode_BagItem {
constexpr Name UpdateData = "Mode_BagItem_UpdateData";
}  // namespace Mode_BagItem

namespace Mode_Relique {
// Carries the text "Mode_Relique_UpdateData", the form that other groups give to their
// `UpdateData`. A constant of that name added here with the usual text would be this same
// notification.
constexpr Name Explore_Relique = "Mode_Relique_UpdateData";
constexpr Name UpdateUI = "Mode_Relique_UpdateUI";
// Step 2 has no number in its text, "ReliqueGuide", while step 3 has "ReliqueGuide3". Building the
// text from a step number would therefore miss this one.
constexpr Name ReliqueGuideStep2 = "ReliqueGuide";
constexpr Name ReliqueGuideStep3 = "ReliqueGuide3";
constexpr Name ReliqueInitRefresh = "ReliqueInitRefresh";
constexpr Name ReliqueZhanli = "ReliqueZhanli";
constexpr Name REFRESH_REDPOINT = "REFRESH_REDPOINT";
// Not the same as `SUIT_ACHIEVE` in `ReliqueSuitChange`, whose text lacks "REFRESH_" and is
// written in capitals. The same holds for the next constant and `SUIT_ADDLEVEL`.
constexpr Name REFRESH_SuitAchieve = "REFRESH_SuitAchieve";
constexpr Name REFRESH_SuitAddLevel = "REFRESH_SuitAddLevel";
}  // namespace Mode_Relique

namespace Mode_OfflineAward {
constexpr Name UpdateData = "Mode_OfflineAward_UpdateData";
constexpr Name ShowCatchCondition = "Mode_OfflineAward_ShowCatchCondition";
constexpr Name Draw_Award_Rsp = "Mode_OfflineAward_Draw_Award_Rsp";
constexpr Name Query_Award_Rsp = "Mode_OfflineAward_Query_Award_Rsp";
constexpr Name Catch_Soldier_Rsp = "Mode_OfflineAward_Catch_Soldier_Rsp";
constexpr Name Guide_Produec = "Guide_Produec";
constexpr Name Atlas_Actived = "Atlas_Actived";
constexpr Name Fight_Up = "Fight_Up";
// "RedPointUpdate" and the "UpdateRedPoint" of `Mode_BattleOrder` hold the same words in another
// order, and so are two notifications.
constexpr Name RedPointUpdate = "RedPointUpdate";
}  // namespace Mode_OfflineAward

namespace Mode_Shopping {
// `Mode_CurrencyGuide` has an `Open_Buy_Confirm` as well. The prefixes in the texts keep the two
// apart, so a window that serves both has to listen for both.
constexpr Name Open_Buy_Confirm = "Mode_Shopping_Open_Buy_Confirm";
constexpr Name Update_Box_State = "Mode_Shopping_Update_Box_State";
constexpr Name Open_Box_Open = "Mode_Shopping_Open_Box_Open";
constexpr Name Update_Day_Selection = "Mode_Shopping_Update_Day_Selection";
constexpr Name Add_Timer = "Mode_Shopping_Add_Timer";
constexpr Name Remove_Timer = "Mode_Shopping_Remove_Timer";
constexpr Name Play_Buy_Animation = "Mode_Shopping_Play_Buy_Animation";
constexpr Name Update_Limit_Item = "Mode_Shopping_Update_Limit_Item";
constexpr Name Update_Shop_Role = "Mode_Shopping_Update_Shop_Role";
constexpr Name Update_AdSlot_Chapter = "Mode_Shopping_Update_AdSlot_Chapter";
constexpr Name Update_Battle_Order = "Mode_Shopping_Update_Battle_Order";
constexpr Name Show_Box_Chance = "Mode_Shopping_Show_Box_Chance";
constexpr Name Open_Box_Diamond_NotEnough = "Open_Box_Diamond_NotEnough";
// This text and the next two join "Shopping" to the name without an underscore. The prefix also
// parts this one from `ShowRedPoint` in `Mail`, which is "MailShowRedPoint".
constexpr Name ShowRedPoint = "ShoppingShowRedPoint";
constexpr Name HideRedPoint = "ShoppingHideRedPoint";
constexpr Name UpdateFreeCount = "ShoppingUpdateFreeCount";
// These three start with "Shopping_" and not "Mode_Shopping_", so a filter on the longer prefix
// passes them over.
constexpr Name Update_Diamond = "Shopping_Update_Diamond";
constexpr Name Update_Gold = "Shopping_Update_Gold";
constexpr Name Update_Charge_Tip = "Shopping_Update_Charge_Tip";
constexpr Name SetDiamondClick = "SetDiamondClick";
constexpr Name SetShoppingBagClick = "SetShoppingBagClick";
constexpr Name ShowAdSlotPanel = "ShowAdSlotPanel";
constexpr Name CloseAdSlotPanel = "CloseAdSlotPanel";
}  // namespace Mode_Shopping

namespace Mode_CurrencyGuide {
constexpr Name Open_Gold_Guide = "Mode_CurrencyGuide_Open_Gold_Guide";
constexpr Name Open_Diamond_Guide = "Mode_CurrencyGuide_Open_Diamond_Guide";
constexpr Name Gold_Not_Enough = "Mode_CurrencyGuide_Gold_Not_Enough";
constexpr Name Open_Buy_Confirm = "Mode_CurrencyGuide_Open_Buy_Confirm";
constexpr Name Close_CurrencyGuide = "Close_CurrencyGuide";
}  // namespace Mode_CurrencyGuide

namespace Mode_Player {
constexpr Name UpdateData = "Mode_Player_UpdateData";
constexpr Name ChangeData = "Mode_Player_ChangeData";
}  // namespace Mode_Player

namespace Chapter_Reward {
constexpr Name Chapter_Reward_UpdateData = "Chapter_Reward_UpdateData";
}  // namespace Chapter_Reward

namespace VitResume {
// The prefix in the text is "Mode_BuyVit_", not the name of the group.
constexpr Name UpdateData = "Mode_BuyVit_UpdateData";
constexpr Name BuyVit_Success = "BuyVit_Success";
constexpr Name BuyVitByAD_Success = "BuyVitByAD_Success";
}  // namespace VitResume

namespace SignIn {
constexpr Name Got_Sign_Award = "Got_Sign_Award";
constexpr Name Close_SignIn_Button = "Close_SignIn_Button";
constexpr Name Show_SignIn_Button = "Show_SignIn_Button";
constexpr Name Update_SignIn_RedPoint = "Update_SignIn_RedPoint";
}  // namespace SignIn

namespace MainUI {
// The first five texts are the bare names; "MainUI_" starts with `CardRedCountUpdate` and is
// dropped again from `UpdateGiftActivityUI` on.
constexpr Name BattleType = "BattleType";
constexpr Name DrawEquip = "DrawEquip";
constexpr Name StrengthEquip = "StrengthEquip";
// One underscore in the name separates this from `Explore_Relique` in `Mode_Relique`, and their
// texts have nothing in common: "ExploreRelique" here, "Mode_Relique_UpdateData" there. Taking the
// wrong one compiles without a word.
constexpr Name ExploreRelique = "ExploreRelique";
constexpr Name StrengthHero = "StrengthHero";
constexpr Name CardRedCountUpdate = "MainUI_CardRedCountUpdate";
constexpr Name UpdatePage = "MainUI_UpdatePage";
constexpr Name UpdateExp = "MainUI_UpdateExp";
// The battle has its own text for gold, `BATTLE_GET_GOLD`, which does not reach a listener for
// this one.
constexpr Name GetGold = "MainUI_GetGold";
constexpr Name GetDiamond = "MainUI_GetDiamond";
constexpr Name GotoShop = "MainUI_GotoShop";
constexpr Name LayerUpdate = "MainUI_LayerUpdate";
constexpr Name TimeBoxUpdate = "MainUI_TimeBoxUpdate";
constexpr Name ShopRedCountUpdate = "MainUI_ShopRedCountUpdate";
constexpr Name UpdateBtnStart = "MainUI_UpdateBtnStart";
constexpr Name ShowLayerRedNode = "MainUI_ShowLayerRedNode";
constexpr Name HideLayerRedNode = "MainUI_HideLayerRedNode";
constexpr Name LimitTimeRedNode = "MainUI_LimitTimeRedNode";
constexpr Name LimitTimeUpdate = "MainUI_LimitTimeUpdate";
constexpr Name LimitTimeStartBtnUpdate = "MainUI_LimitTimeStartBtnUpdate";
constexpr Name FreshToggleLockState = "MainUI_FreshToggleLockState";
constexpr Name UpdateMultRewardUI = "MainUI_UpdateMultRewardUI";
constexpr Name UpdateGiftActivityUI = "UpdateGiftActivityUI";
constexpr Name ShowGiftActivityUI = "ShowGiftActivityUI";
constexpr Name Game_Start_Reward_Rsp = "Game_Start_Reward_Rsp";
constexpr Name Game_Start_Chapter_Rsp = "Game_Start_Chapter_Rsp";
constexpr Name Get_Body_Rsp = "Get_Body_Rsp";
constexpr Name Update_FirstCharge_Btn = "Update_FirstCharge_Btn";
constexpr Name ChangeDownText = "ChangeDownText";
constexpr Name SwitchLanguage = "SwitchLanguage";
}  // namespace MainUI

namespace PlayerHeadUI {
constexpr Name ExchangeActiveCode = "ExchangeActiveCode";
}  // namespace PlayerHeadUI

namespace FuncGuide {
constexpr Name UnLockKailieStep1 = "UnLockKailieStep1";
constexpr Name ProduceGuideStep3 = "ProduceGuideStep3";
constexpr Name FirstFunGuide = "FirstFunGuide";
}  // namespace FuncGuide

namespace MailUI {
// This group is apart from `Mail` further down, whose texts do not begin with "MailUI_".
constexpr Name MailUpdate = "MailUI_MailUpdate";
}  // namespace MailUI

namespace Mode_BossDialog {
constexpr Name OneDialogFinish = "Mode_BossDialog_OneDialogFinish";
}  // namespace Mode_BossDialog

namespace Mode_ItemTip {
constexpr Name ReOpenUI = "Mode_ItemTip_ReOpenUI";
// The text ends in "CloseUI", which the constant shortens to `Close`.
constexpr Name Close = "Mode_ItemTip_CloseUI";
}  // namespace Mode_ItemTip

namespace Mode_BattleOrder {
constexpr Name UpdateAwardAfterDraw = "UpdateAwardAfterDraw";
constexpr Name UpdateAfterUpgrade = "UpdateAfterUpgrade";
constexpr Name UpdateAfterBuyVIP = "UpdateAfterBuyVIP";
constexpr Name NewSeason = "NewSeason";
// A bare "UpdateUI", with no feature in it. `UpdateUI` in `Mode_Relique` has the text
// "Mode_Relique_UpdateUI" and is not heard by a listener for this one.
constexpr Name UpdateUI = "UpdateUI";
// `UpdateRedPoint` in `Mode_Achievement` has this very text, so a listener for either constant is
// told of both, and the name alone does not say which group sent it. Changing one of the two texts
// would part them.
constexpr Name UpdateRedPoint = "UpdateRedPoint";
constexpr Name AddEffActivator = "AddEffActivator";
constexpr Name RemoveEffActivator = "RemoveEffActivator";
constexpr Name UpdatePrivilegeState = "UpdatePrivilegeState";
}  // namespace Mode_BattleOrder

namespace MatchDefenceTime {
// In this group the constant is exactly the text after "MatchDefenceTime_", small letters
// included. Keep to that when adding one.
constexpr Name get_random_roomid_row = "MatchDefenceTime_get_random_roomid_row";
constexpr Name set_random_seed = "MatchDefenceTime_set_random_seed";
constexpr Name get_random_int = "MatchDefenceTime_get_random_int";
constexpr Name get_xrandom = "MatchDefenceTime_get_xrandom";
constexpr Name me_updatescore = "MatchDefenceTime_me_updatescore";
constexpr Name me_dead = "MatchDefenceTime_me_dead";
constexpr Name me_updatename = "MatchDefenceTime_me_updatename";
constexpr Name other_updatescore = "MatchDefenceTime_other_updatescore";
constexpr Name other_updatename = "MatchDefenceTime_other_updatename";
constexpr Name other_dead = "MatchDefenceTime_other_dead";
constexpr Name other_reborn = "MatchDefenceTime_other_reborn";
constexpr Name other_learn_skill = "MatchDefenceTime_other_learn_skill";
}  // namespace MatchDefenceTime

namespace BattleUI {
constexpr Name Currency_BattleKey = "Currency_BattleKey";
// The waves of the modes that have them, which no battle here sends.
constexpr Name CurrentWaveOver = "CurrentWaveOver";
// The plain wave texts and those with "Mode_Adventure_" or "Mode_Greedy_" are independent. A
// listener for "UpdateCurrentWave" hears neither "Mode_Adventure_UpdateCurrentWave" nor
// "Mode_Greedy_UpdateCurrentWave".
constexpr Name UpdateCurrentWave = "UpdateCurrentWave";
constexpr Name UpdateWave = "UpdateWave";
constexpr Name Adventure_CurrentWaveOver = "Mode_Adventure_CurrentWaveOver";
constexpr Name Adventure_UpdateCurrentWave = "Mode_Adventure_UpdateCurrentWave";
constexpr Name Greedy_CurrentWaveOver = "Mode_Greedy_CurrentWaveOver";
constexpr Name Greedy_UpdateCurrentWave = "Mode_Greedy_UpdateCurrentWave";
constexpr Name BATTLE_GAMEOVER_AFTER_TASK = "BATTLE_GAMEOVER_AFTER_TASK";
constexpr Name BATTLE_UI_ROUND_ROOM_UPDATE = "BATTLE_UI_ROUND_ROOM_UPDATE";
constexpr Name BATTLE_BOSS_BUFF_SHOW = "BATTLE_BOSS_BUFF_SHOW";
constexpr Name BATTLE_BOSS_BUFF_HIDE = "BATTLE_BOSS_BUFF_HIDE";
constexpr Name BATTLE_BOSS_HPBAR_SHOW = "BATTLE_BOSS_HPBAR_SHOW";
constexpr Name BATTLE_BOSS_HPBAR_HIDE = "BATTLE_BOSS_HPBAR_HIDE";
constexpr Name NET_RECONNECT_SUCCUSS = "NET_RECONNECT_SUCCUSS";
// Three notifications begin with this text: this one, `BATTLE_GAMEOVER_AFTER_TASK` and
// `BATTLE_GAMEOVER_RSP`. Whoever needs more than one of them has to listen for each by its full
// text.
constexpr Name BATTLE_GAMEOVER = "BATTLE_GAMEOVER";
constexpr Name BATTLE_LEVEL_UP = "BATTLE_LEVEL_UP";
constexpr Name BATTLE_EXP_UP = "BATTLE_EXP_UP";
constexpr Name BATTLE_ROOM_TYPE = "BATTLE_ROOM_TYPE";
constexpr Name BATTLE_CHOOSESKILL_TO_BATTLE_CLOSE = "BATTLE_CHOOSESKILL_TO_BATTLE_CLOSE";
constexpr Name BATTLE_CHOOSESKILL_ACTION_END = "BATTLE_CHOOSESKILL_ACTION_END";
constexpr Name BATTLE_CHOOSESKILL_SKILL_CHOOSE = "BATTLE_CHOOSESKILL_SKILL_CHOOSE";
constexpr Name BATTLE_GET_GOLD = "BATTLE_GET_GOLD";
constexpr Name BATTLE_GET_MATERIALS = "BATTLE_GET_MATERIALS";
constexpr Name BATTLE_UI_BOSSHP_UPDATE = "BATTLE_UI_BOSSHP_UPDATE";
// Differs from the line before by "PER_" alone, so the two are easily confused when a listener is
// added.
constexpr Name BATTLE_UI_BOSSHP_PER_UPDATE = "BATTLE_UI_BOSSHP_PER_UPDATE";
constexpr Name BATTLE_UI_UPDATE_AWARD = "BATTLE_UI_UPDATE_AWARD";
constexpr Name BATTLE_GAME_WAVE_START = "BATTLE_GAME_WAVE_START";
constexpr Name BATTLE_GAME_REWARD_DUST_GET_ITEM = "BATTLE_GAME_REWARD_DUST_GET_ITEM";
constexpr Name BATTLE_GUIDE_HERO_TIP_SHOW = "BATTLE_GUIDE_HERO_TIP_SHOW";
constexpr Name BATTLE_LEVEL_UI_EFF_SHOW = "BATTLE_LEVEL_UI_EFF_SHOW";
constexpr Name BATTLE_RED_SCREEN_EFF_SHOW = "BATTLE_RED_SCREEN_EFF_SHOW";
constexpr Name EVENT_TASK_SHOW = "EVENT_TASK_SHOW";
constexpr Name EVENT_TASK_UPDATE = "EVENT_TASK_UPDATE";
constexpr Name EVENT_TASK_SET_SHOW = "EVENT_TASK_SET_SHOW";
constexpr Name BATTLE_VFX_BOSS_DEAD_UI = "BATTLE_VFX_BOSS_DEAD_UI";
constexpr Name EVENT_BREAK_BESTGRADE = "EVENT_BREAK_BESTGRADE";
constexpr Name BATTLE_VFX_FIREWORK = "BATTLE_VFX_FIREWORK";
constexpr Name BATTLE_GAMEOVER_RSP = "BATTLE_GAMEOVER_RSP";
constexpr Name UpdateSkillRandom = "UpdateSkillRandom";
constexpr Name UpdateExtraAtkInBattle = "UpdateExtraAtkInBattle";
}  // namespace BattleUI

namespace BattleRebornUI {
// The next text is the beginning of this one; they are still two notifications.
constexpr Name BATTLE_MEDIATOR_REBORN_STATE = "BATTLE_MEDIATOR_REBORN_STATE";
constexpr Name BATTLE_MEDIATOR_REBORN = "BATTLE_MEDIATOR_REBORN";
}  // namespace BattleRebornUI

namespace MainUIAdTurnTableUI {
// The first three texts are general words with no feature in them. Another panel that chose
// "OPEN_PANEL" for itself would reach this one's listeners too.
constexpr Name OPEN_PANEL = "OPEN_PANEL";
constexpr Name START_DRAW = "START_DRAW";
constexpr Name NEXT_ROUND = "NEXT_ROUND";
// The prefix is "ADTT_" here, absent in the next text and "MAINUI_AD_TURNTABLE_" in the last, so
// none of them can be guessed from another.
constexpr Name NotifyUpdatePlayerData = "ADTT_NotifyUpdatePlayerData";
constexpr Name NotifyUpdateBtnState = "NotifyUpdateBtnState";
constexpr Name UPDATE_REDPOINT = "MAINUI_AD_TURNTABLE_UPDATE_REDPOINT";
}  // namespace MainUIAdTurnTableUI

namespace FunctionUnLock {
constexpr Name ADD_FUNC = "ADD_FUNC";
constexpr Name REMOVE_FUNC = "REMOVE_FUNC";
// The text shares no form with the constant, so a search for one does not find the other.
constexpr Name REFRSH_FUNC = "refreshFuncUnLockFistVo";
}  // namespace FunctionUnLock

namespace Relique {
constexpr Name GET_RELIQUE = "GET_RELIQUE";
constexpr Name ACTIVE_SUIT = "ACTIVE_SUIT";
// `ReliqueChapterOpen::ChapterOpen` has the text "ChapterOpen". Case and underscore make it a
// different notification from this one.
constexpr Name CHAPTER_OPEN = "CHAPTER_OPEN";
constexpr Name DRAW_BTNCHANGE = "DRAW_BTNCHANGE";
constexpr Name RELIQUE_COIN = "RELIQUE_COIN";
constexpr Name BATTLE_CAPACITY = "BATTLE_CAPACITY";
constexpr Name DRAW_FREE = "DRAW_FREE";
constexpr Name HIDE_NEW_GAIN = "HIDE_NEW_GAIN";
constexpr Name POSITION_NEW_GAIN = "POSITION_NEW_GAIN";
}  // namespace Relique

namespace ReliqueDraw {
constexpr Name DRAW_RELIQUE = "DRAW_RELIQUE";
constexpr Name BUY_RELIQUE = "BUY_RELIQUE";
}  // namespace ReliqueDraw

namespace ReliqueSuitChange {
constexpr Name SUIT_ACHIEVE = "SUIT_ACHIEVE";
constexpr Name SUIT_ADDLEVEL = "SUIT_ADDLEVEL";
}  // namespace ReliqueSuitChange

namespace ReliqueChapterOpen {
constexpr Name ChapterOpen = "ChapterOpen";
}  // namespace ReliqueChapterOpen

namespace ReliqueDetailInfo {
// The texts from here through `ReliqueBuy` are the bare constant names, so words as general as
// "DrawRefresh" and "FullLevel" are taken for the whole program.
constexpr Name DetailInfoRefresh = "DetailInfoRefresh";
constexpr Name DrawRefresh = "DrawRefresh";
}  // namespace ReliqueDetailInfo

namespace ReliqueSuitAttr {
constexpr Name SuitAttrRefresh = "SuitAttrRefresh";
}  // namespace ReliqueSuitAttr

namespace ReliqueBuy {
constexpr Name BuyRefresh = "BuyRefresh";
constexpr Name FullLevel = "FullLevel";
}  // namespace ReliqueBuy

namespace Mail {
// The first four constants start with a small letter and their texts with a capital: `delMail` is
// "DelMail".
constexpr Name mail_List = "Mail_List";
constexpr Name quick_GetMailAccessory = "Quick_GetMailAccessory";
constexpr Name batDelMail = "BatDelMail";
constexpr Name delMail = "DelMail";
constexpr Name ShowRedPoint = "MailShowRedPoint";
}  // namespace Mail

namespace Fund {
// The daily and the grow fund have matching sets of texts, and neither hears the other's. A
// notification added for one usually needs its twin, and a window that shows both funds must
// listen for both.
constexpr Name Daily_Fund_Open = "Daily_Fund_Open";
constexpr Name Grow_Fund_Open = "Grow_Fund_Open";
constexpr Name Daily_Fund_Get_Successed = "Daily_Fund_Get_Successed";
constexpr Name Grow_Fund_Get_Successed = "Grow_Fund_Get_Successed";
constexpr Name Daily_Fund_Update = "Daily_Fund_Update";
constexpr Name Grow_Fund_Update = "Grow_Fund_Update";
constexpr Name Daily_Fund_NotQulified = "Daily_Fund_NotQulified";
constexpr Name Grow_Fund_NotQulified = "Grow_Fund_NotQulified";
constexpr Name Daily_Fund_NextRound = "Daily_Fund_NextRound";
constexpr Name Grow_Fund_NextRound = "Grow_Fund_NextRound";
constexpr Name Update_DailyFund_RedPoint = "Update_DailyFund_RedPoint";
constexpr Name Update_GrowFund_RedPoint = "Update_GrowFund_RedPoint";
}  // namespace Fund

namespace RealNameVerify {
constexpr Name NotifyMsgAnti = "NotifyMsgAnti";
constexpr Name HuaWeiGuestRsp = "HuaWeiGuestRsp";
}  // namespace RealNameVerify

namespace TimeLimitWelfare {
constexpr Name GetFirstChargeAwardSucessed = "GetFirstChargeAwardSucessed";
constexpr Name ShowBuyConfirmPanel = "ShowBuyConfirmPanel";
constexpr Name FirstCharge_ShowHarvest = "FirstCharge_ShowHarvest";
constexpr Name OnBuySaleItemSuccessed = "OnBuySaleItemSuccessed";
}  // namespace TimeLimitWelfare

namespace Mode_Achievement {
// Shares the text "UpdateRedPoint" with `Mode_BattleOrder`. A handler should read its own
// feature's state afresh and not take the name as proof that an achievement changed.
constexpr Name UpdateRedPoint = "UpdateRedPoint";
constexpr Name OnGetAllAchievement = "OnGetAllAchievement";
constexpr Name OnAchievementExpChanged = "OnAchievementExpChanged";
}  // namespace Mode_Achievement

}  // namespace NotifyStrings
