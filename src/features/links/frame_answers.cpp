// The game's answers to what the window framework asks of it (ui/frame/game/frame_links.h).

#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "core/game/wallet_enum.h"
#include "features/heroes/equip/equip_fight_up_ctrl.h"
#include "features/heroes/equip/equip_stars.h"
#include "features/main/player_module.h"
#include "features/reliques/offline_award_module.h"
#include "features/shop/shopping_proxy.h"
#include "features/social/guide/func_guide_tip_items.h"
#include "features/social/guide/func_guide_tip_module.h"
#include "ui/frame/game/frame_links.h"

namespace {

/// The component that the template must have put there.
template <class T>
Ref<T> On(const Ref<SceneObject>& object) {
    // The object must not be empty. The lookup covers this object's own components, so the widget
    // has to sit on the object handed in.
    Ref<T> component = object->GetComponent<T>();
    // A template without the widget ends in an exception that names the object, so ShowEquipStars
    // and PlayFightUp can use the result of On without a test.
    if (!component) throw std::runtime_error(object->Name() + " lacks its widget");
    return component;
}

frame_links::MultReward BattleMultReward() {
    const GameBattleData& battle = CGameBattleMgr::Instance().BattleData();
    return {battle.IsChapter(), battle.IsShowGameOverMultReward};
}

void ShowEquipStars(const Ref<SceneObject>& row, int level) {
    On<EquipStars>(row)->initSelfWithEquipLevel(level);
}

void PlayFightUp(const Ref<SceneObject>& widget, int oldFighting, int newFighting) {
    On<EquipFightUpCtrl>(widget)->initSelfWithFighting(oldFighting, newFighting);
}

int64_t OwnedCurrency(int wallet) {
    const Player_Module& player = Player_Module::GetModule();
    // The wallet arrives as a plain int and is cast back to the enum. A kind other than gold or
    // diamond, or a number outside the enum, reads as 0 owned and raises no error.
    switch (static_cast<WalletEnum>(wallet)) {
        case WalletEnum::Gold: return player.Gold();
        case WalletEnum::Diamond: return player.Diamond();
        default: return 0;
    }
}

void ClearGuideTips(std::string_view controlName) {
    FuncGuideTipItemManager& tips = FuncGuideTipItemManager::Instance();
    const FuncGuideTip_Module& guides = FuncGuideTip_Module::GetModule();
    // The name is compared exactly and with case. The main panel drops the tips of all guides, the
    // two other windows only those of their own steps, and an unlisted name changes nothing.
    if (controlName == "MainPanel_Control") {
        tips.ClearItems();
    } else if (controlName == "RoleInfo_Control") {
        // The index picks one step out of a guide's list, counted from 0, so [2] is the third
        // step. Reordering or shortening these arrays changes which tips are cleared here.
        tips.ClearItemsById(guides.UnLockStrengthHeroGuideStepArr[2]);
        tips.ClearItemsById(guides.UnLockRevuzGuideStepArr[1]);
        tips.ClearItemsById(guides.UnLockRevuzGuideStepArr[2]);
    } else if (controlName == "BattleOrder_Control") {
        tips.ClearItemsById(guides.UnLockBattleOrderGuideStepArr[0]);
    }
}

// Each Answer runs in turn while the statics are initialised, and a false result skips the rest of
// the chain.
const bool answered =
    frame_links::BattleMultReward.Answer(&BattleMultReward) &&
    frame_links::BuySaleItem.Answer(&ShoppingProxy::SendBuySaleItemtReq) &&
    frame_links::CanGetOfflineAward.Answer(&OfflineAwardModuleProxy::CanGetOfflineAward) &&
    frame_links::OwnedCurrency.Answer(&OwnedCurrency) &&
    frame_links::ShowEquipStars.Answer(&ShowEquipStars) &&
    frame_links::ClearGuideTips.Answer(&ClearGuideTips) &&
    frame_links::PlayFightUp.Answer(&PlayFightUp);

}  // namespace
