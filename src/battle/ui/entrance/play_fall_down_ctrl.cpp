/*
 * Runs a hero's entrance from a hidden start in the air to the moment the player gets control.
 * Init places and hides the hero and subscribes to the updater, StartDrop queues the start,
 * OnUpdate moves hero and parachute together, and Land plays the effects and schedules End. End
 * hands over control, cleans up through Dispose and may open the skill choice. The ring component
 * at the bottom works on its own and only needs its node to be alive.
 */
#include "battle/ui/entrance/play_fall_down_ctrl.h"

#include <algorithm>

#include "assets/resource_manager.h"
#include "base/log.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/ui/skill/skill_select.h"
#include "config/cdt_mgr.h"
#include "config/facades/media_tables.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/sound/sound_manager.h"
#include "core/timing/game_updater.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/curve.h"
#include "engine/render/effects/sprite_renderer.h"
#include "ui/frame/windows/app_panel.h"

namespace {

using Ko::Util::CGameUpdater;

constexpr int kFallCurve = 100007;
constexpr char kParachute[] = "Assets/DynamicAssets/Resource/player/Parachute.prefab";
constexpr Vec3 kParachuteStart{0, 100, 0};
constexpr float kFadeHeight = 10;
constexpr float kFadeStep = 0.05f;  // a frame
constexpr float kParachuteAbove = 2;
constexpr int kDropSound = 3100032;
constexpr int kLandSound = 5000005;

void Tint(const Ref<SceneObject>& parachute, float alpha) {
    if (const Ref<SpriteRenderer> sprite = parachute->GetComponent<SpriteRenderer>())
        sprite->color = {1, 1, 1, alpha};
}

}  // namespace

void PlayFallDownCtrl1::Init(const Ref<CEntityHero>& hero) {
    _EntityHero = hero;
    curve = &CDTMgr::Instance().DT_Curve_Curve.GetCurve(kFallCurve);
    // OnUpdate may be called from here on, but it returns early until StartDrop's action has set
    // the flags. The curve is assigned first because OnUpdate reads it unchecked.
    CGameUpdater::AddToUpdater({this, &PlayFallDownCtrl1::OnUpdate});
    subscribed = true;
    action.Initialize();
    mDropStartTime = 0;
    const Vec3 at = hero->Position();
    hero->SetPosition({at.x, starty, at.z});
    // The parachute is optional: if its prefab does not load, obj_Parachute stays empty and the
    // fall runs without it.
    if (const Ptr<SceneObject> source = ResourceManager::Load<SceneObject>(kParachute)) {
        mAlphaSan = 1;
        obj_Parachute = source->Instantiate(CGameMgr::ObjNode().m_Battle());
        obj_Parachute->SetPosition(kParachuteStart);
        Tint(obj_Parachute, 1);
    }
    hero->Node()->SetActive(false);
}

void PlayFallDownCtrl1::StartDrop() {
    // The start goes through the action queue, so the hero is checked again when it runs.
    action.AddActionDelegate([this] {
        if (!_EntityHero) return;
        _EntityHero->Node()->SetActive(true);
        bDropStart = bDropStart0 = true;
        if (_EntityHero->BodyObj && _EntityHero->BodyObj->AnimatorBodyObj)
            if (const Ref<ClipPlayer> clips =
                    _EntityHero->BodyObj->AnimatorBodyObj->GetComponent<ClipPlayer>())
                clips->Play("HeroDrop");
        _EntityHero->PlaySound(kDropSound);
    });
}

void PlayFallDownCtrl1::OnUpdate(float deltaTime) {
    if (!bDropStart0 || !bDropStart || !_EntityHero) return;
    mDropStartTime += deltaTime;
    const float t = std::clamp(mDropStartTime / mDropTime, 0.f, 1.f);
    // The curve gives a share of the starting height: a value of 0.5 puts the hero at 10, which is
    // also where the parachute begins to fade.
    const float h = starty * curve->Evaluate(t);
    Vec3 at = _EntityHero->Position();
    at.y = h;
    _EntityHero->SetPosition(at);
    if (obj_Parachute) {
        // Counted per update, not per second: 20 updates take the alpha from 1 to 0, whatever the
        // frame rate.
        if (h <= kFadeHeight) mAlphaSan -= kFadeStep;
        Tint(obj_Parachute, mAlphaSan);
        // Adding t lets the parachute drift one unit further from the hero over the fall, from 2
        // above at the start to 3 above at landing.
        obj_Parachute->SetPosition({at.x, t + h + kParachuteAbove, at.z});
    }
    // A curve that does not come down to 0 leaves the hero in the air.
    if (t >= 1 && at.y <= 0) Land();
}

// The curve may end below 0, so the height is set to exactly 0 before the effects are spawned at
// the hero's position.
void PlayFallDownCtrl1::Land() {
    Vec3 at = _EntityHero->Position();
    at.y = 0;
    _EntityHero->SetPosition(at);
    _EntityHero->ChangeAnimation("Idle");
    // Ends OnUpdate's work; otherwise the next update would land the hero again and repeat the
    // sounds and effects.
    bDropStart = false;
    SpawnLandingEffect("EffHeroDropDown");
    SpawnLandingEffect("VibrationScreen");
    SoundManager::Instance().PlayBattleSpecial(kLandSound);
    CGameMgr::ObjNode().CameraShake(CameraShakeTypes::FirstDrop);
    action.AddActionWaitDelegate(kEndDelay, [this] { End(); });
}

// The effects are looked up under the hero's own effect path. A missing one is logged and skipped,
// and the landing goes on.
void PlayFallDownCtrl1::SpawnLandingEffect(const char* name) {
    const std::string path = _EntityHero->GetHeroEffectPath() + name;
    const Ref<SceneObject> effect = CGameMgr::EffectGet(path + ".prefab");
    if (!effect) {
        logging::Error("EntityHero CreateSmoke error: {}", path);
        return;
    }
    effect->SetPosition(_EntityHero->Position());
}

void PlayFallDownCtrl1::End() {
    CGameBattleMgr& battle = CGameBattleMgr::Instance();
    battle.ShowJoy(true);
    battle.SetRunning();
    const Ref<CEntityHero> hero = _EntityHero;
    Dispose();
    // The first skill choice opens only in a chapter battle, when BattleIn_GetIn is false and the
    // hero's ExtraSkill is above 0. The module is reset to the first-choice type before the window
    // is shown.
    const bool extra =
        hero && hero->DataEntity && hero->DataEntity->attribute->ExtraSkill.Value() > 0;
    if (battle.BattleData().IsChapter() && !CBattleGame::BattleIn_GetIn() && extra) {
        SkillSelect_Module::GetModule().ResetModuleData(
            SkillSelect_Module::ChooseSkillType::eFirst);
        App_Panel::ShowWindow(WindowID_ChooseSkill);
    }
}

// Can be called more than once: the exchange removes the subscription a single time, and the
// parachute reference is emptied after it is destroyed.
void PlayFallDownCtrl1::Dispose() {
    if (std::exchange(subscribed, false))
        CGameUpdater::RemoveFromUpdater({this, &PlayFallDownCtrl1::OnUpdate});
    action.Dispose();
    if (obj_Parachute) obj_Parachute->Destroy();
    obj_Parachute = nullptr;
}

REGISTER_COMPONENT(VibrationScreen);

void VibrationScreen::OnCreated() {
    child = Node()->Find("Plane");
}

void VibrationScreen::OnFrame() {
    currenttime += CGameUpdater::DeltaTime();
    // The scale grows with the time lived: 2.5 after half a second, 10 when the ring goes after 2
    // seconds. The height stays 1.
    if (child) child->SetLocalScale({currenttime * speed, 1, currenttime * speed});
    if (currenttime >= wavetime) Node()->Destroy();
}
