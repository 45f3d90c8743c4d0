/*
 * Plays the hero's entrance into a battle: a plane, a timed fall, the landing, and then any
 * opening skill choices. Init creates the objects and joins the updater; from then on OnUpdate
 * runs the plane's clock until the drop begins and lowers the dropped object until Land. Land
 * hands over to OnPostDroped, which opens the battle's controls and calls the end callback. The
 * variants change the show through hooks such as OnInit, OnStartDrop, OnDroping and OnDroped, and
 * Dispose leaves the updater and clears up.
 */
#include "battle/session/debut/hero_debut.h"

#include <algorithm>
#include <map>

#include "assets/resource_manager.h"
#include "base/log.h"
#include "base/parse.h"
#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/lobby_links.h"
#include "battle/session/session_links.h"
#include "config/cdt_mgr.h"
#include "config/facades/media_tables.h"
#include "config/facades/stage_tables.h"
#include "config/schema/character.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/sound/sound_manager.h"
#include "core/timing/game_updater.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/curve.h"
#include "engine/loop/time.h"
#include "engine/render/effects/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "ui/frame/windows/app_panel.h"

namespace {

constexpr int kFallCurve = 100007;  // 1 at the start of the fall, 0 at the end
constexpr char kParachute[] = "Assets/DynamicAssets/Resource/player/Parachute.prefab";
constexpr char kEffectFolder[] = "Assets/DynamicAssets/effect/Player/";
constexpr char kStartDrop[] = "TweenerStartDrop";
constexpr char kHeroDebut[] = "TweenerHeroDebut";
constexpr float kPlaneSoundDelay = 2;
constexpr int kPlaneSound = 3100031;
constexpr int kFallSound = 3100032;
constexpr int kLandSound = 5000005;
constexpr float kDestroyDelay = 3;
constexpr float kParachuteFadeHeight = 10;
// Taken off at each update, not per second, so a full fade takes 20 updates.
constexpr float kParachuteFade = 0.05f;
constexpr float kParachuteAbove = 2;
constexpr Vec3 kParachuteStart{0, 100, 0};
constexpr int kDefaultHero = 1001;

// Looked up afresh at each use and possibly null, so callers test it and the show runs on without
// a hero.
Ref<CEntityHero> Hero() {
    return CGameBattleMgr::Instance().EntSelf();
}

Ref<SceneObject> HeroNode() {
    const Ref<CEntityHero> hero = Hero();
    return hero ? hero->Node() : nullptr;
}

void SetAlpha(const Ref<SceneObject>& object, float alpha) {
    if (!object) return;
    // Replaces the whole colour, so a tint on the sprite becomes plain white.
    if (const Ref<SpriteRenderer> sprite = object->GetComponent<SpriteRenderer>())
        sprite->color = Color{1, 1, 1, alpha};
}

}  // namespace

// A name that is not in the table gets the default show, so the result is not null for an unknown
// hero.
Ptr<HeroDebutBase> HeroDebutBase::Create(const std::string& name) {
    static const std::map<std::string, Ptr<HeroDebutBase> (*)(), std::less<>> kShows = {
        {"HeroDebut100100", []() -> Ptr<HeroDebutBase> { return New<HeroDebut100100>(); }},
        {"HeroDebut100200", []() -> Ptr<HeroDebutBase> { return New<HeroDebut100200>(); }},
        {"HeroDebut100300", []() -> Ptr<HeroDebutBase> { return New<HeroDebut100300>(); }},
        {"HeroDebutDefault", []() -> Ptr<HeroDebutBase> { return New<HeroDebutDefault>(); }},
    };
    const auto found = kShows.find(name);
    return found != kShows.end() ? found->second() : New<HeroDebutDefault>();
}

// The hero in battle comes first, then the one chosen in the lobby, then kDefaultHero. The id also
// selects the effect folder and file names.
int HeroDebutBase::HeroId() {
    const Ref<CEntityHero> hero = Hero();
    if (hero && hero->Data_table) return hero->Data_table->iID;
    return lobby_links::CurrentHero().id.value_or(kDefaultHero);
}

std::string HeroDebutBase::HeroEffectPath() {
    return std::string(kEffectFolder) + std::to_string(HeroId()) + "/";
}

// Without a hero this is the origin, and effects placed by it appear there.
Vec3 HeroDebutBase::HeroPosition() {
    const Ref<SceneObject> hero = HeroNode();
    return hero ? hero->Position() : Vec3{};
}

void HeroDebutBase::Init() {
    curve = &CDTMgr::Instance().DT_Curve_Curve.GetCurve(kFallCurve);
    CGameUpdater::AddToUpdater({this, &HeroDebutBase::OnUpdate});
    mDropStartTime = 0;
    plane_fly_time = 0;
    frameCount = Time::FrameCount();
    obj_plane = CreateObj(_pathResPlane);
    // Set before OnInit, so a variant can replace the falling object there. The line after OnInit
    // then hides whichever one is in place.
    SetDroper(HeroNode());
    OnInit();
    if (_droper) _droper->SetActive(false);
    // Set last, so SetPlaneOffset is refused until Init has finished, including from within
    // OnInit.
    _isInited = true;
}

// Schedules the plane's sound and nothing else. The fall is started by UpdatePlane from its own
// clock, whether or not this is called.
void HeroDebutBase::StartDrop() {
    startDrop = tween::Delay(kPlaneSoundDelay, {this,
                                                [this] {
                                                    if (obj_plane)
                                                        SoundManager::Instance().PlayBattleSpecial(
                                                            kPlaneSound, false, 0, true);
                                                }})
                    .Id(kStartDrop);
}

Ref<SceneObject> HeroDebutBase::SetDroper(const Ref<SceneObject>& droper,
                                          std::optional<Vec3> posInit, std::optional<float> dropY) {
    // Takes effect even when the object is null. The value is also the height that UpdateDroper
    // scales down during the fall.
    if (dropY) starty = *dropY;
    _droper = droper;
    if (!droper) return droper;
    const Vec3 at = posInit.value_or(droper->Position());
    // The height always comes from starty. Given the position (3, 7, 4) and a starty of 20, the
    // object is placed at (3, 20, 4).
    droper->SetPosition({at.x, starty, at.z});
    droper->SetActive(false);
    return droper;
}

Ref<SceneObject> HeroDebutBase::SetDroper(const std::string& pathRes, std::optional<Vec3> posInit,
                                          std::optional<float> dropY, bool isDestroy) {
    // If the asset cannot be loaded, the falling object becomes null and the fall runs on time
    // alone.
    return SetDroper(CreateObj(pathRes, {}, {}, isDestroy), posInit, dropY);
}

void HeroDebutBase::SetPlaneOffset(float offset) {
    if (!_isInited) {
        logging::Error("PlayFallDownCtrl未初始化，无法设置飞机偏移");
        return;
    }
    if (obj_plane) obj_plane->Translate({0, 0, offset});
}

// Returns null when the asset is missing. A colour is ignored if the object has no sprite, and
// isDestroy puts the object on the list that Dispose destroys.
Ref<SceneObject> HeroDebutBase::CreateObj(const std::string& pathRes, std::optional<Vec3> position,
                                          std::optional<Color> color, bool isDestroy) {
    const Ptr<SceneObject> made = ResourceManager::LoadAsset<SceneObject>(pathRes);
    if (!made) return nullptr;
    const Ref<SceneObject> object = made->Instantiate(CGameMgr::ObjNode().m_Battle());
    if (position) object->SetPosition(*position);
    if (color)
        if (const Ref<SpriteRenderer> sprite = object->GetComponent<SpriteRenderer>())
            sprite->color = *color;
    if (isDestroy) _objsNeedDestroy.push_back(object);
    return object;
}

void HeroDebutBase::OnUpdate(float delta) {
    // The plane goes first, so the update that starts the drop also makes the first step of the
    // fall.
    UpdatePlane(delta);
    if (_canDrop) UpdateDroper(delta);
}

void HeroDebutBase::UpdatePlane(float delta) {
    // The show goes on without a plane: its clock still runs and the hero still falls.
    plane_fly_time += delta;
    // Each flag blocks a second start. Landing clears _isDroped but leaves _canDrop set, which
    // keeps the drop from beginning again on the next update.
    if (plane_fly_time <= kTimeStartDrop || _isDroped || _canDrop) return;
    if (_droper) _droper->SetActive(true);
    _isDroped = _canDrop = true;
    frameCount = Time::FrameCount();
    if (const Ref<CEntityHero> hero = Hero(); hero && hero->BodyObj && hero->BodyObj->ani) {
        if (hero->BodyObj->ani->Has("HeroDrop")) hero->BodyObj->ani->Play("HeroDrop");
    }
    OnStartDrop();
    if (const Ref<CEntityHero> hero = Hero()) hero->PlaySound(kFallSound);
}

void HeroDebutBase::UpdateDroper(float delta) {
    if (!_isDroped) return;
    mDropStartTime += delta;
    // With a drop time of 0.75, 0.3 into the fall gives 0.4. Without a curve, a starty of 20 then
    // puts the object at height 12. The clamp keeps a long last frame from running past the
    // curve's end.
    const float t = std::clamp(mDropStartTime / mDropTime, 0.f, 1.f);
    if (_droper) {
        const Vec3 at = _droper->Position();
        _droper->SetPosition({at.x, starty * (curve ? curve->Evaluate(t) : 1 - t), at.z});
    }
    // Runs before the landing test, so attached objects follow the last position before OnDroped
    // removes them.
    OnDroping(t);
    const float height = _droper ? _droper->Position().y : 0;
    // Both conditions must hold, so a curve that ends above 0 would hold back the landing. A
    // missing object counts as height 0 and lands when the time is up.
    if (t >= 1 && height <= 0) Land();
}

void HeroDebutBase::Land() {
    // First, so that a variant can remove its props or show the hero again before the landing
    // effect and the idle state.
    OnDroped();
    CreateVFXCamera();
    if (const Ref<CEntityHero> hero = Hero()) {
        const Vec3 at = hero->Node()->Position();
        // Brings the hero to the ground even when another object did the falling. The hero must
        // have a node here.
        hero->SetPosition({at.x, 0, at.z});
        if (hero->AniFSMMachine) hero->AniFSMMachine->ForceState(AniFSMName::s_Idle);
    }
    // Stops UpdateDroper, so the landing happens once.
    _isDroped = false;
    SoundManager::Instance().PlayBattleSpecial(kLandSound, false, 0, true);
    // Running first, so that the shake plays in the first battle of a run too.
    CGameBattleMgr::Instance().SetRunning();
    CGameMgr::ObjNode().CameraShake(CameraShakeTypes::FirstDrop);
    OnPostDroped();
}

void HeroDebutBase::CreateVFXCamera() {
    const std::string folder = HeroEffectPath();
    const Ref<SceneObject> effect = CGameMgr::EffectGet(folder + "VibrationScreen.prefab");
    // A missing effect is logged and the landing goes on; the steps in Land after this do not
    // depend on it.
    if (!effect) {
        logging::Error("【英雄登场】创建镜头特效失败: {}VibrationScreen", folder);
        return;
    }
    effect->SetPosition(HeroPosition());
}

void HeroDebutBase::OnPostDroped() {
    CGameBattleMgr& battle = CGameBattleMgr::Instance();
    battle.ShowJoy(true);
    GameBattleData& data = battle.BattleData();
    if (data.IsChapter()) {
        const GameClient::THeroInfo* saved = lobby_links::CurrentHero().info;
        const bool savedSkills = saved && !saved->reptLevelUpSkill2.empty();
        const bool resumed = CBattleGame::BattleIn_GetIn();
        const Ref<CEntityHero> hero = Hero();
        const bool extraSkill =
            hero && hero->DataEntity && hero->DataEntity->attribute->ExtraSkill.Value() >= 1;
        // The choice is skipped in one case: a resumed battle that already has saved skills. A
        // resumed battle without them still offers it.
        if (extraSkill && (!resumed || !savedSkills)) {
            session_links::ResetSkillChoice(session_links::SkillChoice::eFirst);
            App_Panel::ShowWindow(PanelType::WindowID_ChooseSkill);
        }
    } else if (data.IsRewardMode()) {
        // A resumed battle still counts as fresh while its room number is below 1.
        const bool fresh = !CBattleGame::BattleIn_GetIn() || battle.GetCurrentRoomID() < 1;
        int choices = 0;
        if (data.IsRewardGold() && fresh) {
            choices = 1;
        } else if (data.IsRewardChief() && fresh) {
            const auto row = data.MultiModeLevelData();
            const std::vector<std::string> args =
                row ? CDTMgr::SpliteStrToString(row->sArgs, '|') : std::vector<std::string>{};
            // The argument must be a single number. "3" opens three choices, while "3|5" or text
            // that is not a number opens none.
            if (args.size() == 1) choices = parse::TryInt(args[0]).value_or(0);
        }
        for (int choice = 0; choice < choices; ++choice) {
            session_links::ResetSkillChoice(session_links::SkillChoice::eAward);
            App_Panel::ShowWindow(PanelType::WindowID_ChooseSkill);
        }
    }
    data.RegainBattle = false;
    // Moved out and cleared before the call, so it runs once, and a callback set from inside it is
    // not wiped afterwards.
    Delegate<> callback = std::move(_callbackEnd);
    _callbackEnd = {};
    callback();
}

void HeroDebutBase::Dispose() {
    CGameUpdater::RemoveFromUpdater({this, &HeroDebutBase::OnUpdate});
    // The list is moved to a local that the delayed task copies, so the task does not touch this
    // object, which may be gone by the time it runs.
    std::vector<Ref<SceneObject>> doomed = std::move(_objsNeedDestroy);
    _objsNeedDestroy.clear();
    // Unowned because the cleanup has to happen after this show has ended. References that have
    // become null by then are skipped.
    tween::Delay(kDestroyDelay, Delegate<>::Unowned([doomed] {
                     for (const Ref<SceneObject>& object : doomed)
                         if (object) object->Destroy();
                 }));
    _isInited = false;
    OnDispose();
}

// Cancels the pending plane sound. An override has to call this one too, as the default show does.
void HeroDebutBase::OnDispose() {
    startDrop.Kill();
    tween::KillId(kStartDrop);
}

// ---- The default, with a parachute ----------------------------------------------------------

void HeroDebutDefault::OnInit() {
    // Reset before the parachute is made, because its first colour uses this value.
    mAlphaSan = 1;
    // Made for destruction, then kept apart: it goes at the landing instead.
    obj_Parachute = CreateObj(kParachute, kParachuteStart, Color{1, 1, 1, mAlphaSan}, true);
    std::erase(_objsNeedDestroy, obj_Parachute);
    // The delay is read here, so a variant must set its time before calling this OnInit. The
    // effect's name and offset are read later, when the task runs.
    vfxDebut = tween::Delay(_time2VFXDebut, {this, &HeroDebutDefault::PlayVFXDebut}).Id(kHeroDebut);
}

void HeroDebutDefault::PlayVFXDebut() {
    // A little above the ground, beside the hero.
    const Vec3 hero = HeroPosition();
    // The hero's own height is left out because it may still be in the air. With the hero at (3,
    // 20, 4) and an offset of (0, 0, -0.88), the effect appears at (3, 1, 3.12).
    const Vec3 at{hero.x + _offsetVFXDebut.x, _offsetVFXDebut.y + 1, hero.z + _offsetVFXDebut.z};
    _VFXDebut = CreateObj(HeroEffectPath() + _nameVFXDebut, at, {}, true);
    // Called even when the effect could not be made, so an override must test _VFXDebut.
    OnPlayVFXDebut();
}

void HeroDebutDefault::OnDroping(float percent) {
    if (!obj_Parachute || !_droper) return;
    const Vec3 at = _droper->Position();
    // Fading starts at height 10 and goes down by one step a call: 1, 0.95, 0.9 and so on.
    if (at.y <= kParachuteFadeHeight) {
        mAlphaSan -= kParachuteFade;
        SetAlpha(obj_Parachute, mAlphaSan);
    }
    // The gap above the falling object grows from 2 at the start to 3 at the end, as percent goes
    // from 0 to 1.
    obj_Parachute->SetPosition({at.x, at.y + kParachuteAbove + percent, at.z});
}

void HeroDebutDefault::OnDroped() {
    if (obj_Parachute) obj_Parachute->Destroy();
    obj_Parachute = nullptr;
}

void HeroDebutDefault::OnDispose() {
    HeroDebutBase::OnDispose();
    vfxDebut.Kill();
    tween::KillId(kHeroDebut);
}

// The values are set before the default OnInit, which schedules the effect with them.
void HeroDebut100100::OnInit() {
    _time2VFXDebut = 2.25f;
    _nameVFXDebut = "EffHeroDropDown_" + std::to_string(HeroId()) + "_2.prefab";
    _offsetVFXDebut = {0, 0, -0.88f};
    HeroDebutDefault::OnInit();
}

void HeroDebut100200::OnInit() {
    _time2VFXDebut = 3.25f;
    _nameVFXDebut = "EffHeroDropDown_" + std::to_string(HeroId()) + "_2.prefab";
    _offsetVFXDebut = {0, 0, -0.88f};
    HeroDebutDefault::OnInit();
}

// Attaches the effect to the hero so that it follows the fall. Clearing the local position
// discards the ground position it was created at, offset included.
void HeroDebut100200::OnPlayVFXDebut() {
    const Ref<SceneObject> hero = HeroNode();
    if (!_VFXDebut || !hero) return;
    _VFXDebut->SetParent(hero);
    _VFXDebut->SetLocalPosition({});
    _VFXDebut->SetLocalRotation({});
    _VFXDebut->SetLocalScale({1, 1, 1});
}

// ---- Hidden during the fall -----------------------------------------------------------------

void HeroDebut100300::OnInit() {
    constexpr float kEffectDelay = 3;
    // Set before the fall begins, since UpdateDroper divides by it. The default OnInit is not
    // called, so this show creates no parachute.
    mDropTime = 0.75f;
    const std::string name = "EffHeroDropDown_" + std::to_string(HeroId()) + "_2.prefab";
    // The name is captured by value because the local is gone when the delay ends. The height is
    // fixed at 1, whatever the hero's height is at that moment.
    tween::Delay(kEffectDelay,
                 {this, [this, name] {
                      const Vec3 hero = HeroPosition();
                      CreateObj(HeroEffectPath() + name, Vec3{hero.x, 1, hero.z}, {}, true);
                  }});
}

// The hero is hidden but still moved by UpdateDroper, so the landing test works as usual. OnDroped
// must undo this, or the hero would stay hidden in battle.
void HeroDebut100300::OnStartDrop() {
    if (const Ref<CEntityHero> hero = Hero()) hero->ShowEntity(false);
}

void HeroDebut100300::OnDroped() {
    if (const Ref<CEntityHero> hero = Hero()) hero->ShowEntity(true);
}
