/*
 * Offers the player a choice about a battle left open. Sure runs `BattleIn_Check` under a loading
 * screen; refuse disposes of the saved battle, clears the regain flags and asks for a settlement
 * by the profile's game mode. The awards come back through `OnGameOverRsp`, which stores them, and
 * `ShowAwdTips` then walks the list on a chain of timers, with `AwdTipsIndex` as its place and an
 * empty `gameOverRsp` as the sign that nothing is left to show.
 */
#include "battle/session/check_in_battle.h"

#include "base/log.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "battle/session/game_data_save.h"
#include "battle/session/lobby_links.h"
#include "config/data_table_mgr.h"
#include "core/sound/sound_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/text/text.h"
#include "ui/frame/tips/fixed_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"

REGISTER_PLAIN_CONTROL(CheckIsInBattle_Control);
REGISTER_COMPONENT(CheckIsInBattle_Panel);

namespace {

constexpr int kTitleText = 800030;
constexpr int kContentText = 1400002;
constexpr int kSureText = 200001;
constexpr int kRefuseText = 200002;
constexpr int kGainedText = 1701005;
constexpr int kTipSound = 3100043;
constexpr int kEquipType = 3;
constexpr int kSpecialItem = 5;  // named after a prefix, without a count
constexpr float kFirstTipDelay = 0.1f;
constexpr float kNextTipDelay = 0.5f;

struct GameMode {
    int mode = -1;  // 0 a chapter, 2 a reward stage; -1 without a profile
    int activity = 0;
};

GameMode ProfileGameMode() {
    const auto& info = lobby_links::UserInfo();
    if (!info) return {};
    return {.mode = info->iGameMode,
            .activity = info->stRewardGameData ? info->stRewardGameData->iCurrentActivityID : 0};
}

/// The shown count, multiplied in chapter mode when the multiple reward is offered. A refused
/// reward dungeon is paid once whatever the flag says, and the battle data keeps the chapter mode
/// until a battle sets another, so the profile's game mode must be the chapter's too.
int ShownCount(int count) {
    // With a multiplier of 2, a count of 5 shows as 10 in mode 0 and as 5 in a reward stage.
    if (ProfileGameMode().mode != 0) return count;
    return count * CGameBattleMgr::Instance().BattleData().MultRewardTimes();
}

}  // namespace

void CheckIsInBattle_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("Text_Title", Text_Title)("Text_Content", Text_Content);
    fields("Text_Sure", Text_Sure)("Text_Refuse", Text_Refuse);
    fields("Button_Sure", Button_Sure)("Button_Refuse", Button_Refuse);
}

void CheckIsInBattle_Panel::SwitchLanguage() {
    Text_Title->SetText(CommonText(kTitleText));
    Text_Content->SetText(CommonText(kContentText));
    Text_Sure->SetText(CommonText(kSureText));
    Text_Refuse->SetText(CommonText(kRefuseText));
}

void CheckIsInBattle_Panel::OnInitialize() {
    Button_Sure->onClick = Delegate<>(this, &CheckIsInBattle_Panel::OnSure);
    Button_Refuse->onClick = Delegate<>(this, &CheckIsInBattle_Panel::OnRefuse);
}

void CheckIsInBattle_Panel::OnSure() {
    App_Panel::ShowLoading({[] { CBattleGame::BattleIn_Check(); }}, {}, {},
                           BattleLoading_Module::LoadingType::eMiss);
}

void CheckIsInBattle_Panel::OnRefuse() {
    CGameDataSave::Instance().BattleIn_Dispose();
    GameBattleData& data = CGameBattleMgr::Instance().BattleData();
    data.RegainBattle = false;
    data.RegainBattleRoom = false;
    const GameMode profile = ProfileGameMode();
    GameBattle_Module& battle = GameBattle_Module::GetModule();
    const GameBattle_Module::AwardCallback awards{this, &CheckIsInBattle_Panel::OnGameOverRsp};
    // Other modes, and -1 for a missing profile, send no request, so no awards follow and the
    // window just closes.
    if (profile.mode == 2) {
        battle.Send_GameOver_Reward_req(profile.activity, awards);
    } else if (profile.mode == 0) {
        battle.CheckFinishEventTask(true);
        battle.SendGameOverReq({}, awards);
    }
    // The window closes without waiting for the reply, which is delivered to this same panel
    // object.
    App_Panel::CloseWindow(PanelType::WindowID_CheckBattleIn);
}

void CheckIsInBattle_Panel::OnGameOverRsp(const std::vector<GameClient::TDropItem>& list) {
    logging::Info("CheckIsInBattle OnGameOverRsp:{}", list.size());
    // The list is copied, as the tips outlast this call by several timers. A new reply replaces
    // the old list and starts again from its first award.
    gameOverRsp = list;
    AwdTipsIndex = 0;
    tween::Delay(kFirstTipDelay, {this, &CheckIsInBattle_Panel::ShowAwdTips});
}

void CheckIsInBattle_Panel::ShowAwdTips() {
    if (!gameOverRsp) return;
    // An award without a row is logged and passed over.
    while (AwdTipsIndex < gameOverRsp->size()) {
        // The index moves on before any lookup, so an award without a row cannot hold the loop.
        // With three awards and no row for the second, the first tip comes at 0.1 s, and the call
        // at 0.6 s logs the second and shows the third.
        const GameClient::TDropItem& award = (*gameOverRsp)[AwdTipsIndex++];
        std::string tip;
        if (award.iType == kEquipType) {
            const auto equip = GenerateBattleEquip(award.iID);
            if (!equip) {
                logging::Error("CheckIsInBattle: no equipment row for {}", award.iID);
                continue;
            }
            // Equipment shows the count as sent; the multiplier applies to items only.
            tip = equip->name + " +" + std::to_string(award.iCount);
        } else {
            const auto item = GenerateBattleItem(award.iID, award.iCount);
            if (!item) {
                logging::Error("CheckIsInBattle: no item row for {}", award.iID);
                continue;
            }
            tip = award.iID == kSpecialItem
                      ? CommonText(kGainedText) + item->name
                      : item->name + " +" + std::to_string(ShownCount(award.iCount));
        }
        SoundManager::Instance().PlayUI(kTipSound);
        FixedTipsManager::Instance().Show(tip);
        if (AwdTipsIndex < gameOverRsp->size()) {
            // A call shows one tip at most; the list and the index stay as they are for the
            // timer's call.
            tween::Delay(kNextTipDelay, {this, &CheckIsInBattle_Panel::ShowAwdTips});
            return;
        }
        break;
    }
    // Reached after the last tip, and also when the last awards had no rows or the list was empty.
    AwdTipsIndex = 0;
    gameOverRsp.reset();
}
