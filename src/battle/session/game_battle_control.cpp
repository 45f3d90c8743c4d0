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
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/windows/control_base.h"

namespace {

// MakeHud joins this, a name from HudOf and ".prefab", so a chapter battle loads
// "Assets/DynamicAssets/uipanel/battleui/battle_layer_panel.prefab".
constexpr char kPanelPath[] = "Assets/DynamicAssets/uipanel/battleui/";

/// The HUD panels by battle mode. They outlive the window.
struct Huds {
    // Holds only panels that were really made. The key is the mode, not the template, so each of
    // the three reward modes gets its own instance of the same prefab.
    std::map<EBattleModeType, Ref<CPanelBase>> mModeCtrlList;
    // The panel of the latest opening. It stays set after the window closes, and is null when that
    // HUD could not be made.
    Ref<CPanelBase> mCurrentModeCtrl;
};

Huds& State() {
    return PerBoot<Huds>();
}

// A mode without a HUD gives null, which OnCreateEvery turns into an exception. A new mode
// therefore needs a case here before its battle can open.
const char* HudOf(EBattleModeType mode) {
    switch (mode) {
        case EBattleModeType::eChapter: return "battle_layer_panel";
        case EBattleModeType::eReward_Gold:
        case EBattleModeType::eReward_Dust:
        case EBattleModeType::eReward_Chief: return "battle_timeLimit_panel";
        default: return nullptr;
    }
}

// Stands between the window system and the HUD of the current mode. It chooses, opens and hides
// that panel and hands events, notifications and language changes on to it, without acting on
// their content itself.
class GameBattle_Control final : public CControlBase {
public:
    // These names are handed to the base class. OnControlNotify passes on whatever arrives without
    // looking at the name, so telling them apart is left to the panel.
    GameBattle_Control()
        : CControlBase({NotifyStrings::BattleUI::BATTLE_GAMEOVER,
                        NotifyStrings::BattleUI::BATTLE_GAMEOVER_RSP,
                        NotifyStrings::BattleUI::BATTLE_UI_BOSSHP_UPDATE,
                        NotifyStrings::BattleUI::BATTLE_UI_BOSSHP_PER_UPDATE,
                        NotifyStrings::BattleUI::BATTLE_LEVEL_UP,
                        NotifyStrings::BattleUI::BATTLE_EXP_UP,
                        NotifyStrings::BattleUI::BATTLE_CHOOSESKILL_TO_BATTLE_CLOSE,
                        NotifyStrings::BattleUI::BATTLE_ROOM_TYPE,
                        NotifyStrings::PUB_UI_UPDATE_CURRENCY,
                        NotifyStrings::BattleUI::Greedy_CurrentWaveOver,
                        NotifyStrings::BattleUI::Greedy_UpdateCurrentWave,
                        NotifyStrings::BattleUI::CurrentWaveOver,
                        NotifyStrings::BattleUI::UpdateCurrentWave,
                        NotifyStrings::BattleUI::Adventure_CurrentWaveOver,
                        NotifyStrings::BattleUI::Adventure_UpdateCurrentWave,
                        NotifyStrings::BattleUI::Currency_BattleKey,
                        NotifyStrings::BattleUI::UpdateWave,
                        NotifyStrings::BattleUI::BATTLE_GET_GOLD,
                        NotifyStrings::BattleUI::BATTLE_GET_MATERIALS,
                        NotifyStrings::BattleUI::BATTLE_GAME_WAVE_START,
                        NotifyStrings::MatchDefenceTime::me_dead,
                        NotifyStrings::BattleUI::BATTLE_UI_ROUND_ROOM_UPDATE,
                        NotifyStrings::Mode_OfflineAward::ShowCatchCondition,
                        NotifyStrings::BattleUI::BATTLE_BOSS_BUFF_SHOW,
                        NotifyStrings::BattleUI::BATTLE_BOSS_BUFF_HIDE,
                        NotifyStrings::Mode_Player::ChangeData,
                        NotifyStrings::BattleUI::BATTLE_BOSS_HPBAR_SHOW,
                        NotifyStrings::BattleUI::BATTLE_BOSS_HPBAR_HIDE,
                        NotifyStrings::BattleUI::NET_RECONNECT_SUCCUSS,
                        NotifyStrings::BattleUI::BATTLE_GUIDE_HERO_TIP_SHOW,
                        NotifyStrings::BattleUI::BATTLE_LEVEL_UI_EFF_SHOW,
                        NotifyStrings::BattleUI::BATTLE_RED_SCREEN_EFF_SHOW,
                        NotifyStrings::BattleUI::EVENT_TASK_SHOW,
                        NotifyStrings::BattleUI::EVENT_TASK_UPDATE,
                        NotifyStrings::BattleUI::BATTLE_VFX_BOSS_DEAD_UI,
                        NotifyStrings::BattleUI::EVENT_TASK_SET_SHOW,
                        NotifyStrings::BattleUI::EVENT_BREAK_BESTGRADE,
                        NotifyStrings::BattleUI::BATTLE_VFX_FIREWORK,
                        NotifyStrings::BattleUI::BATTLE_GAME_REWARD_DUST_GET_ITEM}) {}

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
        // Uses find so that a missing mode is not filed as a null entry. Writing null here also
        // stops the previous mode's panel from serving this battle.
        huds.mCurrentModeCtrl = filed != huds.mModeCtrlList.end() ? filed->second : nullptr;
        if (!huds.mCurrentModeCtrl) {
            const char* hud = HudOf(mode);
            // Throwing here, ahead of the manager's Init, keeps a mode without a HUD from starting
            // a battle.
            if (!hud) throw std::runtime_error("error in gamebattle controls");
            huds.mCurrentModeCtrl = MakeHud(hud);
            // A failed build is not filed, so the next opening of this mode tries again. The
            // battle itself is still set up below, without a HUD.
            if (huds.mCurrentModeCtrl) huds.mModeCtrlList[mode] = huds.mCurrentModeCtrl;
        } else {
            // OnDeleteAfter hid this panel when its last battle closed, so it must be made active
            // again. Moving it last puts it after panels added since then.
            huds.mCurrentModeCtrl->Node()->SetActive(true);
            huds.mCurrentModeCtrl->Node()->MoveToLast();
        }
        // Must run before the panel's Open, so that the HUD opens on a battle that is already set
        // up.
        CGameBattleMgr::Instance().Init();
        // The scene is searched first, so the camera manager is left alone in a scene that has no
        // object of that name.
        if (SceneObject::FindInScene("CameraManager")) CameraManager::Instance().ResetCameraSize();
        if (huds.mCurrentModeCtrl) {
            huds.mCurrentModeCtrl->Open();
            // SwitchLanguage below reaches only the current panel, so one filed under another mode
            // misses a change of language. This call catches it up.
            huds.mCurrentModeCtrl->SwitchLanguage();
        }
    }

    void OnDeleteAfter() override {
        const Ref<CPanelBase>& panel = State().mCurrentModeCtrl;
        if (!panel) return;
        panel->Close();
        // The node is hidden rather than destroyed, which lets OnCreateEvery reuse it for the next
        // battle of this mode.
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
        // The instance is put under the window's view before Initialize runs, so the panel
        // initialises in its final place in the tree.
        GameCommonFuns::SetParentNormal(made, ViewObj());
        // A template with no panel in its tree also gives null, which the caller treats like a
        // failed load.
        const Ref<CPanelBase> panel = made->GetComponentInChildren<CPanelBase>();
        if (panel) panel->Initialize();
        return panel;
    }
};

REGISTER_CONTROL(GameBattle_Control);

}  // namespace
