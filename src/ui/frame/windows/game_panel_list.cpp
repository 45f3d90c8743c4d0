/*
 * Holds the windows' rows as one compile-time table and answers lookups from it by a linear scan.
 * A lookup by id goes through Row and treats a missing row as an error, while the lookups by the
 * control's class name share FindByClass and fall back to defaults. Nothing is built or changed at
 * run time, so there is no call order to keep, and the references and views handed out stay valid
 * for the whole run. Where two rows matched, the first would be taken, so ids and class names need
 * to be unique.
 */
#include "ui/frame/windows/game_panel_list.h"

namespace GamePanelList {
namespace {

using enum EPanelUseRange;
using enum LayerType;

// Names the last field of a row, so that a pop window can be recognised in the table. A row that
// leaves it out takes the default of WindowData: Setting ends in kPop and has isPop true, while
// Main ends at eRoot and has isPop false.
constexpr bool kPop = true;

// Fills the first two fields of a row from one word, so that the id and its text can't drift
// apart: WINDOW(Main) becomes WindowID_Main, "WindowID_Main", the two adjacent literals being
// joined. The other fields follow in the order of WindowData. Class name and template are both
// text, so swapping them still compiles, while use range and layer are distinct enum types and
// can't be swapped unnoticed. The template is no key: Currency, CurrencyEquip and
// CurrencyBattleKey all use main/Wallet_Control and differ in class name and layer.
#define WINDOW(id) WindowID_##id, "WindowID_" #id

// clang-format off
constexpr WindowData kWindows[] = {
    {WINDOW(Main), "MainPanel_Control", "main/MainPanel_Control", eLobby, eRoot},
    {WINDOW(Battle), "GameBattle_Control", "battleui/GameBattle_Control", eBattle, eInGame},
    {WINDOW(GameOver), "GameOver_Control", "gameoverpanel/GameOverParent_Panel", eBattle, eFrontEvent},
    {WINDOW(Setting), "Setup_Control", "settings/Setup_Control", eLobby, eFront2, kPop},
    {WINDOW(Mask), "CommonMask_Control", "CommonPop/CommonMask_Control", eBoth, eFrontMask},
    {WINDOW(ChooseSkill), "SkillSelect_Control", "skilluipanel/SkillSelect_Control", eBattle, eFront2},
    {WINDOW(GameTurnTable), "GameDialControl", "Event/GameDialControl", eBattle, eFront2},
    {WINDOW(EventFire), "GameEventFire_Control", "Event/GameEventFire_Control", eBattle, eFront2},
    {WINDOW(EventNpc), "GameEventNpc_Control", "Event/GameEventNpc_Control", eBattle, eFront2},
    {WINDOW(BattleLoad), "BattleLoading_Control", "battleui/BattleLoading_Panel", eBoth, eFrontMask},
    {WINDOW(UnlockStage), "ReleaseStage_Control", "main/ReleaseStage_Control", eLobby, ePanelTips},
    {WINDOW(PopWindow), "PopPanel_Control", "CommonPop/PopPanel_Control", eBoth, eFrontNet, kPop},
    {WINDOW(HarvestWindow), "HarvestPanel_Control", "CommonPop/HarvestPanel_Control", eBoth, eFrontEvent, kPop},
    {WINDOW(Pause), "GamePause_Control", "battleui/PauseModuleMediator", eBattle, eFront2, kPop},
    {WINDOW(LikeThisGame), "LikeThisGame_Control", "LikeThisGame_Panel", eBattle, eInGame, kPop},
    {WINDOW(Currency), "Wallet_Control", "main/Wallet_Control", eOther, eFront3},
    {WINDOW(EquipDetail), "EquipDetail_Control", "EquipDress/equip_update_panel", eLobby, eFrontEvent, kPop},
    {WINDOW(CurrencyEquip), "WalletEquip_Control", "main/Wallet_Control", eLobby, eFront},
    {WINDOW(KeyBuy), "BuyVit_Control", "main/BuyVit_Control", eLobby, eFrontTopMost, kPop},
    {WINDOW(EquipMelt), "EquipMelt_Control", "EquipDress/EquipMeltMediator", eLobby, eFront},
    {WINDOW(CurrencyBattleKey), "WalletVit_Control", "main/Wallet_Control", eBoth, eRoot},
    {WINDOW(LevelUp), "LevelUp_Control", "LevelUp/LevelUp_Control", eBoth, eFrontMask, kPop},
    {WINDOW(Login), "Login_Control", "login/Login_Control", eLobby, eFront3},
    {WINDOW(Mail), "Mail_Control", "Mail/Mail_Control", eLobby, eFrontEvent, kPop},
    {WINDOW(Language), "Language_Control", "settings/Language_Control", eLobby, eFrontEvent, kPop},
    {WINDOW(BindPhone), "BindPhone_Control", "VerifyName/BindPhone_Control", eLobby, eFrontEvent, kPop},
    {WINDOW(Producer), "ProducterMediator", "", eLobby, eFront2, kPop},
    {WINDOW(CheckBattleIn), "CheckIsInBattle_Control", "battleui/CheckIsInBattle_Control", eLobby, eFront2},
    {WINDOW(StageList), "GameStage_Control", "main/GameStage_Control", eLobby, eFront2, kPop},
    {WINDOW(BattleReborn), "BattleReborn_Control", "battleui/BattleReborn_Panel", eBattle, eInGame, kPop},
    {WINDOW(LayerBox), "ChapterAward_Control", "main/ChapterAward_Control", eLobby, eFront},
    {WINDOW(PopWindowOne), "PopPanelOne_Control", "CommonPop/PopPanelOne_Control", eBoth, eFrontMask, kPop},
    {WINDOW(ReliqueDetailInfo), "ReliqueDetailInfo_Control", "ExploreRelique/ReliqueDetailInfo_Panel", eLobby, eFrontMask, kPop},
    {WINDOW(ReliqueSuitAttr), "ReliqueSuitAttr_Control", "ExploreRelique/ReliqueSuitAttr_Panel", eLobby, eFrontMask, kPop},
    {WINDOW(ReliqueBuy), "ReliqueBuy_Control", "ExploreRelique/ReliqueBuy_Panel", eLobby, eFront3, kPop},
    {WINDOW(BattleNumFloat), "BattleNumFloat_Control", "common/BattleNumFloat_Panel", eLobby, eFrontMask, kPop},
    {WINDOW(CatchSoldier), "CatchSoldier_Control", "OfflineAward/CatchSoldierUIPanel", eBattle, eFront},
    {WINDOW(SoldierCage), "SoldierCage_Control", "offlineAward/SoldierCageUIPanel", eLobby, eFront},
    {WINDOW(Relique), "Relique_Control", "ExploreRelique/Relique_Panel", eLobby, eFront},
    {WINDOW(ReliqueDraw), "ReliqueDraw_Control", "ExploreRelique/ReliqueDraw_Panel", eLobby, eFront},
    {WINDOW(ReliqueSuitChange), "ReliqueSuitChange_Control", "ExploreRelique/ReliqueSuitChange_Panel", eLobby, eFront2},
    {WINDOW(ReliqueChapterOpen), "ReliqueChapterOpen_Control", "ExploreRelique/ReliqueChapterOpen_Panel", eLobby, eFront3},
    {WINDOW(GM), "GMTool_Control", "gmui/Gm", eOther, eFrontTopMost},
    {WINDOW(RoleModule), "RoleModule_Control", "role/RoleModuleUIPanel", eLobby, eFront2, kPop},
    {WINDOW(ShopRoles), "ShopRoleModule_Control", "Shopping/ShopRoleModuleUIPanel", eLobby, eFront2, kPop},
    {WINDOW(RoleInfo), "RoleInfo_Control", "role/RoleInfoUIPanel", eLobby, eFront2, kPop},
    {WINDOW(HeroIntro), "HeroIntro_Control", "role/HeroIntroPanel", eLobby, eFront3, kPop},
    {WINDOW(HeroFightDetails), "HeroFightDetails_Control", "role/HeroFightDetailsPanel", eLobby, eFront3, kPop},
    {WINDOW(CurrencyGuide), "WalletGuide_Control", "Wallet/WalletGuide_Control", eBoth, eFrontTopMost, kPop},
    {WINDOW(BuyHero), "BuyHero_Control", "role/BuyHeroUIPanel", eLobby, eFrontMask, kPop},
    {WINDOW(MeltConfirm), "MeltConfirm_Control", "EquipDress/equip_melt_panel", eLobby, eFront2, kPop},
    {WINDOW(ProgressAward), "ProgressAward_Control", "offlineAward/ProgressAwardUIPanel", eLobby, eFront2, kPop},
    {WINDOW(MeltResult), "MeltResult_Control", "EquipDress/equip_melt_result_panel", eLobby, eFront2, kPop},
    {WINDOW(BossDialog), "BossDialog_Control", "battleui/boss_dialog_panel", eBattle, eFront3},
    {WINDOW(OfflineAwardArchive), "SoldierArchive_Control", "offlineAward/SoldierArchiveUIPanel", eLobby, eFront2},
    {WINDOW(ItemTip), "ItemTips_Control", "common/tipitem_panel", eOther, eFrontTopMost},
    {WINDOW(FunctionUnLock), "FunctionUnLock_Control", "FunctionUnLock/FunctionUnLock_Panel", eBoth, eFrontEvent},
    {WINDOW(FaultGuide), "FaultGuide_Control", "FaultGuide/FaultGuide_Panel", eBattle, eFrontEvent},
    {WINDOW(OfflineAward), "OfflineAward_Control", "offlineAward/OfflineAwardUIPanel", eLobby, eFront2},
    {WINDOW(DrawOfflineAward), "DrawOfflineAward_Control", "offlineAward/DrawOfflineAwardUIPanel", eLobby, eFront3},
    {WINDOW(SoldierDetail), "SoldierDetail_Control", "offlineAward/SoldierDetailUIPanel", eLobby, eFront2},
    {WINDOW(ChargeSelect), "ChargeSelect_Control", "charge/ChargeSelectUIPanel", eLobby, eFrontTopMost},
    {WINDOW(Verify), "Verify_Control", "Verify_Control", eLobby, eFront2},
    {WINDOW(DataTableUpdate), "DataTableUpdate_Control", "GameUpdate/GameUpdate_Panel", eOther, eFront2},
    {WINDOW(SignIn), "SignIn_Control", "SignInPanel_Control", eLobby, eFront2},
    {WINDOW(BattleOrder), "BattleOrder_Control", "BattleOrder/BattleOrder_Control", eOther, eFront2},
    {WINDOW(Zorvan), "Zorvan_Control", "common/zorvan_panel", eOther, eFrontMask},
    {WINDOW(RoleNotice), "RoleNotice_Control", "role/RoleNotice_Panel", eLobby, eFrontTopMost},
    {WINDOW(Logging), "Logging_Control", "login/LoggingPanel", eOther, eFrontTopMost},
    {WINDOW(Achievement), "Achievement_Control", "Achievement/AchievementPanel", eLobby, eFront2},
    {WINDOW(AchievementDetails), "AchievementDetails_Control", "Achievement/AchievementDetailsPanel", eLobby, eFront2},
    {WINDOW(AchievementLevelUp), "AchievementLevelUp_Control", "Achievement/AchievementLevelUpPanel", eLobby, eFront2},
    {WINDOW(PlayerHead), "PlayerHead_Control", "PlayerHead/PlayerHead_Panel", eLobby, eFront2},
    {WINDOW(Welfare), "Welfare_Control", "Welfare/Welfare_Panel", eLobby, eFront2},
    {WINDOW(EventTask), "GameEventTask_Control", "Event/GameEventTask_Control", eBattle, eFront2},
    {WINDOW(EventBody), "GameEventBody_Control", "Event/GameEventBody_Control", eBattle, eFront2},
    {WINDOW(EventTaskFinish), "EventTaskFinish_Control", "Event/EventTaskFinish_Panel", eBattle, eFront2},
    {WINDOW(PopItemNotEnough), "Pop_ItemNotEnough_Control", "CommonPop/Pop_ItemNotEnough_Panel", eBoth, eFrontMask, kPop},
    {WINDOW(RealNameVerifyTips), "RealName_VerifyTipsControl", "VerifyName/RealName_VerifyTipsPanel", eBoth, eFrontTopMost, kPop},
    {WINDOW(RealNameVerifyPanel), "RealName_VerifyControl", "VerifyName/RealName_VerifyPanel", eBoth, eFrontTopMost, kPop},
    {WINDOW(TimeLimitWelfare), "TimeLimitWelfare_Control", "TimeLimitWelfare/TimeLimitWelfare_Panel", eLobby, eFront2},
    {WINDOW(StoreSheet), "StoreSheet_Control", "charge/StoreSheet", eOther, eFrontTopMost},
};
// clang-format on

const WindowData* FindByClass(std::string_view className) {
    // Compares the text itself, case included, with the ClassName of one row after another. For
    // Wallet_Control it stops at Currency; WalletEquip_Control is a different name and goes on to
    // CurrencyEquip.
    const auto found = std::ranges::find(kWindows, className, &WindowData::ClassName);
    // Iterators of a plain array are pointers, so a hit is returned as it is, and the end, which
    // must not be dereferenced, becomes null for callers to test. The pointer refers to the static
    // table and is not to be freed.
    return found == std::end(kWindows) ? nullptr : found;
}

}  // namespace

// The span covers the table itself without a copy, in the order in which the rows are written.
std::span<const WindowData> windowClass() {
    return kWindows;
}

// Unlike the lookups by class name, this one has no default to fall back on, so an enumerator
// added to PanelType needs a row in the table before it is passed in here.
const WindowData& Row(PanelType id) {
    const auto found = std::ranges::find(kWindows, id, &WindowData::id);
    // The end has to be ruled out before the dereference below. Unary plus turns the id into a
    // plain number, which is what the message shows.
    if (found == std::end(kWindows))
        throw std::out_of_range(fmt::format("There is no window {}", +id));
    return *found;
}

// A name without a row gives eRoot, which is also the true layer of MainPanel_Control and
// WalletVit_Control, so the result alone doesn't tell whether the name is known. Setup_Control
// gives eFront2.
LayerType GetWindowLayerType(std::string_view className) {
    const WindowData* row = FindByClass(className);
    return row ? row->layer : eRoot;
}

bool GetWindowPop(std::string_view className) {
    const WindowData* row = FindByClass(className);
    // The null test has to come first, since it keeps isPop from being read through a null
    // pointer. An unknown name therefore counts as no pop window: PopPanel_Control gives true,
    // MainPanel_Control gives false, and so does a name that is in no row.
    return row && row->isPop;
}

}  // namespace GamePanelList
