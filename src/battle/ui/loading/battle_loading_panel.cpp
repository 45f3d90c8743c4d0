/*
 * Plays the curtain as a chain of timed stages: cover the screen, run the module's loading call,
 * uncover, close the window. Each stage is started by a callback of the tween before it, first in
 * `showing` and then in `closing`. The calls to run and the choice of a full loading cut come from
 * `BattleLoading_Module`, and the pause set on opening is lifted when the curtain starts to open.
 */
#include "battle/ui/loading/battle_loading_panel.h"

#include "config/data_table_mgr.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/animation/clip_player.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text/text.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/battle_loading_module.h"
#include "ui/frame/windows/control_base.h"

REGISTER_PLAIN_CONTROL(BattleLoading_Control);
REGISTER_COMPONENT(BattleLoading_Panel);

namespace {

constexpr int kLoadingText = 1200013;

BattleLoading_Module::ModuleData& Data() {
    return BattleLoading_Module::GetModule().GetModuleData();
}

// Lets the module leave a call unset.
void Run(const Delegate<>& call) {
    if (call) call();
}

}  // namespace

void BattleLoading_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("ani", ani)("ani_canvasgroup", ani_canvasgroup)("Text_Content", Text_Content);
    fields("loadingparent", loadingparent);
}

void BattleLoading_Panel::SwitchLanguage() {
    if (Text_Content) Text_Content->SetText(CommonText(kLoadingText) + "...");
}

void BattleLoading_Panel::OnOpen() {
    CGameMgr::SetPause(true);
    // Keeps the curtain invisible for the 0.01 s before its clip starts.
    if (ani_canvasgroup) ani_canvasgroup->SetAlpha(0);
    if (ani) {
        ani->SetUnscaled(true);
        ani->SetEnabled(true);
    }
    if (loadingparent) loadingparent->SetActive(Data().showLoading());
    // In front of whatever else shares its layer.
    if (const Ref<SceneObject> window = Node()->Parent()) window->MoveToLast();
    // Steps left from an earlier opening would otherwise run in the middle of this one.
    showing.Kill();
    closing.Kill();
    showing = tween::Sequence()
                  .Interval(kShowDelay)
                  .Call({this, [this] { Play(ShowAnimationName); }})
                  .Interval(anitime)
                  .Call({this, &BattleLoading_Panel::Covered})
                  .Unscaled();
}

// Reached 0.81 s after opening, once the show clip has had its 0.8 s.
void BattleLoading_Panel::Covered() {
    Run(Data().LoadingDo);
    // Entering a battle, what its room draws is made in the frame that the curtain covers
    // whole, rather than in the first one that shows the room.
    if (Data().showLoading()) graphics::WarmBeforeNextFrame();
    showing = tween::Delay(0.1f, {this, &BattleLoading_Panel::StartClosing}).Unscaled();
}

void BattleLoading_Panel::StartClosing() {
    // Read once and captured, so cameras switched off here come back on even if the module's data
    // changes meanwhile.
    const bool cut = Data().showLoading();
    if (cut) SetCameras(false);
    // The resolution is updated at 0.03 s, the curtain starts to open at 0.13 s and the cameras
    // return at 0.16 s. `Opened` comes 0.8 s after that, when the clip has had its time.
    closing = tween::Sequence()
                  .Interval(0.03f)
                  .Call({[] { CGameMgr::UpdateResolution(); }})
                  .Interval(0.1f)
                  .Call({this, &BattleLoading_Panel::Uncover})
                  .Interval(0.03f)
                  .Call({this,
                         [this, cut] {
                             if (cut) SetCameras(true);
                         }})
                  .Interval(anitime)
                  .Call({this, &BattleLoading_Panel::Opened})
                  .Unscaled();
}

// Play resumes as the curtain begins to open, not when it is gone.
void BattleLoading_Panel::Uncover() {
    Play(MissAnimationName);
    Run(Data().LoadEnd1Do);
    CGameMgr::SetPause(false);
}

// The last call runs while the window is still open.
void BattleLoading_Panel::Opened() {
    Run(Data().LoadEnd2Do);
    App_Panel::CloseWindow(WindowID_BattleLoad);
}

void BattleLoading_Panel::SetCameras(bool enabled) {
    if (const Ref<Camera> camera = CGameMgr::ObjNode().m_Camera()) camera->SetEnabled(enabled);
    if (const Ref<Camera> camera = CGameMgr::ObjNode().m_UICamera()) camera->SetEnabled(enabled);
}

void BattleLoading_Panel::Play(const char* clip) {
    if (ani) ani->Play(clip);
}

void BattleLoading_Panel::OnClose() {
    if (ani) ani->SetEnabled(false);
}
