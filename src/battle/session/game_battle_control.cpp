// The battle window's control. Opening the window is what starts a battle: it puts up the HUD of
// the battle's mode, built once a mode and kept hidden between battles, and sets the battle up.

#include <map>

#include "assets/resource_manager.h"
#include "base/log.h"
#include "battle/session/camera_manager.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "core/util/game_common_funs.h"
#include "engine/scene/scene_object.h"
#include "ui/frame/windows/control_base.h"

namespace {

constexpr char kPanelPath[] = "Assets/DynamicAssets/uipanel/battleui/";

/// The HUD panels by battle mode. They outlive the window.
struct Huds {
    std::map<EBattleModeType, Ref<CPanelBase>> mModeCtrlList;
    Ref<CPanelBase> mCurrentModeCtrl;
};

Huds& State() {
    return PerBoot<Huds>();
}

const char* HudOf(EBattleModeType mode) {
    switch (mode) {
        case EBattleModeType::eChapter: return "battle_layer_panel";
        case EBattleModeType::eReward_Gold:
        case EBattleModeType::eReward_Dust:
        case EBattleModeType::eReward_Chief: return "battle_timeLimit_panel";
        default: return nullptr;
    }
}

class GameBattle_Control final : public CControlBase {
public:
    GameBattle_Control()
        : CControlBase({"BATTLE_GAMEOVER",
                        "BATTLE_GAMEOVER_RSP",
                        "BATTLE_UI_BOSSHP_UPDATE",
                        "BATTLE_UI_BOSSHP_PER_UPDATE",
                        "BATTLE_LEVEL_UP",
                        "BATTLE_EXP_UP",
                        "BATTLE_CHOOSESKILL_TO_BATTLE_CLOSE",
                        "BATTLE_ROOM_TYPE",
                        "PUB_UI_UPDATE_CURRENCY",
                        "Mode_Greedy_CurrentWaveOver",
                        "Mode_Greedy_UpdateCurrentWave",
                        "CurrentWaveOver",
                        "UpdateCurrentWave",
                        "Mode_Adventure_CurrentWaveOver",
                        "Mode_Adventure_UpdateCurrentWave",
                        "Currency_BattleKey",
                        "UpdateWave",
                        "BATTLE_GET_GOLD",
                        "BATTLE_GET_MATERIALS",
                        "BATTLE_GAME_WAVE_START",
                        "MatchDefenceTime_me_dead",
                        "BATTLE_UI_ROUND_ROOM_UPDATE",
                        "Mode_OfflineAward_ShowCatchCondition",
                        "BATTLE_BOSS_BUFF_SHOW",
                        "BATTLE_BOSS_BUFF_HIDE",
                        "Mode_Player_ChangeData",
                        "BATTLE_BOSS_HPBAR_SHOW",
                        "BATTLE_BOSS_HPBAR_HIDE",
                        "NET_RECONNECT_SUCCUSS",
                        "BATTLE_GUIDE_HERO_TIP_SHOW",
                        "BATTLE_LEVEL_UI_EFF_SHOW",
                        "BATTLE_RED_SCREEN_EFF_SHOW",
                        "EVENT_TASK_SHOW",
                        "EVENT_TASK_UPDATE",
                        "BATTLE_VFX_BOSS_DEAD_UI",
                        "EVENT_TASK_SET_SHOW",
                        "EVENT_BREAK_BESTGRADE",
                        "BATTLE_VFX_FIREWORK",
                        "BATTLE_GAME_REWARD_DUST_GET_ITEM"}) {}

    static constexpr char Event_GetGoldPosition[] = "Event_GetGoldPosition";

    AnyValue GetEvent(std::string_view eventName) override {
        const Ref<CPanelBase>& panel = State().mCurrentModeCtrl;
        return panel ? panel->OnGetEvent(eventName) : AnyValue();
    }

protected:
    void OnCreateOnce() override {}

    void OnCreateEvery() override {
        Huds& huds = State();
        const EBattleModeType mode = CGameBattleMgr::Instance().BattleData().GetMode();
        const auto filed = huds.mModeCtrlList.find(mode);
        huds.mCurrentModeCtrl = filed != huds.mModeCtrlList.end() ? filed->second : nullptr;
        if (!huds.mCurrentModeCtrl) {
            const char* hud = HudOf(mode);
            if (!hud) throw std::runtime_error("error in gamebattle controls");
            huds.mCurrentModeCtrl = MakeHud(hud);
            if (huds.mCurrentModeCtrl) huds.mModeCtrlList[mode] = huds.mCurrentModeCtrl;
        } else {
            huds.mCurrentModeCtrl->Node()->SetActive(true);
            huds.mCurrentModeCtrl->Node()->MoveToLast();
        }
        CGameBattleMgr::Instance().Init();
        if (SceneObject::FindInScene("CameraManager")) CameraManager::Instance().ResetCameraSize();
        if (huds.mCurrentModeCtrl) {
            huds.mCurrentModeCtrl->Open();
            huds.mCurrentModeCtrl->SwitchLanguage();
        }
    }

    void OnDeleteAfter() override {
        const Ref<CPanelBase>& panel = State().mCurrentModeCtrl;
        if (!panel) return;
        panel->Close();
        panel->Node()->SetActive(false);
    }

    void OnControlNotify(const Notification& notification) override {
        if (const Ref<CPanelBase>& panel = State().mCurrentModeCtrl)
            panel->OnControlNotify(notification);
    }

    void SwitchLanguage() override {
        if (const Ref<CPanelBase>& panel = State().mCurrentModeCtrl) panel->SwitchLanguage();
    }

private:
    /// The HUD's first panel, initialised; none when its template is missing, which is logged.
    Ref<CPanelBase> MakeHud(const char* hud) {
        const std::string path = std::string(kPanelPath) + hud + ".prefab";
        const Ptr<SceneObject> source = ResourceManager::LoadAsset<SceneObject>(path);
        if (!source) {
            logging::Error("The battle HUD {} did not load", path);
            return nullptr;
        }
        const Ref<SceneObject> made = source->Instantiate();
        GameCommonFuns::SetParentNormal(made, ViewObj());
        const Ref<CPanelBase> panel = made->GetComponentInChildren<CPanelBase>();
        if (panel) panel->Initialize();
        return panel;
    }
};

REGISTER_CONTROL(GameBattle_Control);

}  // namespace
