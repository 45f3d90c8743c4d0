/*
 * Turns a monster's decision to attack into presses of its attack control or a direct shot by its
 * weapon. Initialize stores the monster and the weapon id, joins the update hub and hands over to
 * OnInitialize, where the kinds of attack part ways. The plain one aims, presses and releases
 * within that one call; the red-line ones queue a wait, tick meanwhile and fire at its end. Both
 * finish through UnLoad, which leaves the hub and the weapon's event and runs Act_Load, where the
 * stick is released.
 */
#include "battle/weapon/attack_script.h"

#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/entity/entity_base.h"
#include "battle/session/controls/attack_control.h"
#include "battle/weapon/weapon_base.h"
#include "core/game/game_mgr.h"
#include "core/math/utils.h"
#include "core/timing/game_updater.h"
#include "core/util/common_function.h"
#include "engine/scene/scene_object.h"

namespace {

constexpr char kJoyName[] = "AttackJoy";
constexpr char kGroundMarker[] = "Assets/DynamicAssets/Resource/preveffect/CommonPrev_001.prefab";
constexpr char kOtherLinePath[] =
    "Assets/DynamicAssets/Resource/CreateBullet/CreateBullet_5012_RedLine.prefab";

/// The red-line scripts that differ from the first only in their numbers.
template <int Rebound, bool Through, int Lines, int Angle, int MinMs, int MaxMs>
class RedLineAttack : public CAttack10110801 {
public:
    // The template takes whole milliseconds: 200 and 500 give a wait drawn between 0.2 s and 0.5
    // s, while 1000 and 1000 fix it at 1 s.
    float linetimemin() const override { return MinMs / 1000.0f; }
    float linetimemax() const override { return MaxMs / 1000.0f; }
    int count() const override { return Lines; }
    float perangle() const override { return Angle; }
    int ReboundCount() const override { return Rebound; }
    bool ThroughWall() const override { return Through; }
    std::string sObjPath() const override { return kOtherLinePath; }
};

using CAttack10120801 = RedLineAttack<2, false, 1, 0, 1000, 1000>;
using CAttack10140601 = RedLineAttack<2, true, 1, 0, 200, 500>;
using CAttack10140602 = RedLineAttack<2, false, 3, 45, 200, 500>;
using CAttack10140603 = RedLineAttack<2, false, 1, 0, 200, 500>;
using CAttack10810401 = RedLineAttack<0, false, 1, 0, 1000, 1000>;
using CAttack10840401 = RedLineAttack<2, false, 1, 0, 1000, 1000>;

// Runs during static initialisation for the sake of the calls. The chain stops at the first Add
// that yields false, and the ids after it then stay unregistered.
[[maybe_unused]] const bool registered = Registry<CAttackBase>::Add<CAttack10110801>(10110801) &&
                                         Registry<CAttackBase>::Add<CAttack10120801>(10120801) &&
                                         Registry<CAttackBase>::Add<CAttack10140601>(10140601) &&
                                         Registry<CAttackBase>::Add<CAttack10140602>(10140602) &&
                                         Registry<CAttackBase>::Add<CAttack10140603>(10140603) &&
                                         Registry<CAttackBase>::Add<CAttack10220401>(10220401) &&
                                         Registry<CAttackBase>::Add<CAttack10810401>(10810401) &&
                                         Registry<CAttackBase>::Add<CAttack10840103>(10840103) &&
                                         Registry<CAttackBase>::Add<CAttack10840401>(10840401);

}  // namespace

// The data manager.

void CAtkDataMgr::Init(CAttackBase* atk, int attackID) {
    mAtk = atk;
    DataAtk.name = kJoyName;
    AtkID = attackID;
}

// Keeps the last aim when the monster or its target is missing. Height is dropped, so the aim runs
// along the ground, and a target on the same spot gives a zero direction instead of a division by
// almost nothing.
void CAtkDataMgr::RefreshAtkAng() {
    const Ref<CEntityBase>& self = mAtk->EntSelf;
    if (!self) return;
    const Ref<CEntityBase> target = self->AttackTarget();
    if (!target) return;
    const Vec3 from = self->Position();
    const Vec3 to = target->Position();
    const Vec3 v{to.x - from.x, 0, to.z - from.z};
    DataAtk.direction = v.Length() > 1e-5f ? v.Normalized() : Vec3{};
    DataAtk.angle = Utils::getAngle(v);
}

// The base.

CAttackBase::CAttackBase() = default;

CAttackBase::~CAttackBase() = default;

void CAttackBase::Initialize(const Ref<CEntityBase>& entity, int AttackID) {
    _DataMgr.Init(this, AttackID);
    EntSelf = entity;
    // Joined before OnInitialize, because a plain attack unloads inside it and must find the flag
    // set to leave the hub again.
    if (!_DataMgr.IsInited) {
        CGameUpdater::AddToUpdater({this, &CAttackBase::Tick});  // the "Attack" list
        _DataMgr.IsInited = true;
    }
    OnInitialize();
    // Comes after OnInitialize, in which the scripts change the weapon, so the hook goes on the
    // weapon held then. A plain attack has already unloaded by now and still gets the hook.
    if (EntSelf && !_DataMgr.IsActAddFinish) {
        _DataMgr.IsActAddFinish = true;
        if (EntSelf->WeaponObj) {
            EntSelf->WeaponObj->ActionData().Act_FightEnd +=
                {this, &CAttackBase::OnAttackActionEnd};
        }
    }
}

void CAttackBase::OnAttackActionEnd() {
    // The end of the fight only detaches the hook; leaving the hub and running Act_Load are left
    // to UnLoad.
    UnregistAttackEnd();
}

void CAttackBase::UnregistAttackEnd() {
    if (!_DataMgr.IsActAddFinish) return;
    if (EntSelf && EntSelf->WeaponObj) {
        EntSelf->WeaponObj->ActionData().Act_FightEnd -= {this, &CAttackBase::OnAttackActionEnd};
    }
    _DataMgr.IsActAddFinish = false;
}

void CAttackBase::UnLoad() {
    UnregistAttackEnd();
    if (_DataMgr.IsInited) {
        CGameUpdater::RemoveFromUpdater({this, &CAttackBase::Tick});
        _DataMgr.IsInited = false;
    }
    // The flags keep a second UnLoad from detaching twice, but this event runs on every call, so
    // its handlers check for themselves what is left to undo.
    if (!Act_Load.Empty()) Act_Load();
}

void CAttackBase::UpdateEntityAngle() {
    if (!EntSelf || !EntSelf->AttackCtrl) return;
    if (const Ref<CEntityBase> target = EntSelf->AttackTarget()) {
        const Vec3 v = target->Position() - EntSelf->Position();
        EntSelf->AttackCtrl->RotateHero(Utils::getAngle(Vec3{v.x, 0, v.z}));
    }
}

// The plain attack.

void CAttack::OnInitialize() {
    OnHatredTarget();
    if (!EntSelf || !EntSelf->AttackTarget()) {
        UnLoad();
        UnregistAttackEnd();
        return;
    }
    EntSelf->ChangeWeapon(DataMgr().AtkID);
    AttackStart();
    // Must be set before UnLoad, whose run of Act_Load reaches UnLoads, and that releases the
    // stick only while this is set.
    bLoad = true;
    Act_Load.Set({this, &CAttack::UnLoads});
    UnLoad();
}

void CAttack::AttackStart() {
    CAtkDataMgr& data = DataMgr();
    if (data.IsRotate) {
        data.RefreshAtkAng();
    } else {
        // The facing becomes a direction on the ground with 0 along z: 90 degrees gives x 1 and z
        // 0. A monster without a child counts as 0.
        const float angle = EntSelf->Child() ? EntSelf->Child()->EulerAngles().y : 0;
        data.DataAtk.angle = angle;
        data.DataAtk.direction = {std::sin(angle * kDegToRad), 0, std::cos(angle * kDegToRad)};
    }
    if (EntSelf->AttackCtrl) EntSelf->AttackCtrl->OnMoveStart(data.DataAtk);
    if (EntSelf->WeaponObj) EntSelf->WeaponObj->SetTargEnt(EntSelf->AttackTarget());
}

void CAttack::UnLoads() {
    if (!bLoad) return;
    bLoad = false;
    if (EntSelf && EntSelf->AttackCtrl) EntSelf->AttackCtrl->OnMoveEnd(DataMgr().DataAtk);
}

// The red-line attacks.

CAttack10110801::CAttack10110801() = default;

std::string CAttack10110801::sObjPath() const {
    return RedLine_Control::kDefaultPath;
}

void CAttack10110801::OnInitialize() {
    EntSelf->ChangeWeapon(DataMgr().AtkID);
    mRedLinesCtrl.emplace();
    mRedLinesCtrl->Init(EntSelf, ThroughWall(), ReboundCount(), count(), perangle(), sObjPath());
    action.Initialize(EntSelf);
    const float waitTime = CGameMgr::Random(linetimemin(), linetimemax());
    if (EntSelf->AniFSMMachine) EntSelf->AniFSMMachine->ForceState(AniFSMName::s_Skill);
    // The flag starts out true, so without this a leaf that polls it would not wait for the shot.
    DataMgr().SetIsFinish(false);
    action.AddActionWait(waitTime);
    action.AddActionDelegate([] {});
    action.AddActionDelegate([this] { AttackEnd(); });
    bLoad = true;
    Act_Load.Set({this, &CAttack10110801::OnLoads});
    DataMgr().RefreshAtkAng();
    mRedLinesCtrl->Update();
}

// Holds the stick while delaytime lasts: at 0.1 s a tick, six ticks leave 0.05 s and the seventh
// clears the lines. Later ticks find nothing more to clear.
void CAttack10110801::UpdateProcess(float delta) {
    delaytime -= delta;
    if (delaytime > 0) {
        if (EntSelf && EntSelf->AttackCtrl) EntSelf->AttackCtrl->OnMoving(DataMgr().DataAtk);
    } else {
        DisposeRedLine();
    }
}

void CAttack10110801::AttackEnd() {
    DataMgr().SetIsFinish(true);
    if (EntSelf) {
        if (EntSelf->AttackCtrl) EntSelf->AttackCtrl->OnMoveStart(DataMgr().DataAtk);
        if (const Ptr<WpObj_Base> weapon = EntSelf->WeaponObj) {
            weapon->SetTargEnt(EntSelf->AttackTarget());
            weapon->Attack();
        }
    }
    // Comes last, since it leads to OnLoads, which drops the queue, releases the stick and puts
    // the animation back to idle.
    UnLoad();
}

void CAttack10110801::OnLoads() {
    action.Dispose();
    if (!bLoad) return;
    bLoad = false;
    if (EntSelf) {
        if (EntSelf->AttackCtrl) EntSelf->AttackCtrl->OnMoveEnd(DataMgr().DataAtk);
        if (EntSelf->AniFSMMachine) EntSelf->AniFSMMachine->ForceState(AniFSMName::s_Idle);
    }
    DisposeRedLine();
}

void CAttack10110801::DisposeRedLine() {
    if (mRedLinesCtrl) mRedLinesCtrl->Dispose();
    mRedLinesCtrl.reset();
}

// The ground marker.

void CAttack10840103::OnInitialize() {
    // The base goes first: it unloads before it returns, and a ReturnWarning added earlier would
    // be spent on that, with the marker not yet up.
    CAttack::OnInitialize();
    if (EntSelf) {
        if (const Ref<CEntityBase> target = EntSelf->AttackTarget()) {
            warning = CGameMgr::EffectGet(kGroundMarker);
            if (warning) {
                // A pooled effect may still have the pose of its last use, so position, scale and
                // rotation are all set.
                warning->SetPosition(target->Position());
                warning->SetLocalScale({0.3f, 1, 0.3f});
                warning->SetRotation({});
            }
        }
    }
    // Once: the marker goes back with the next unload.
    Act_Load += {this, &CAttack10840103::ReturnWarning};
}

void CAttack10840103::ReturnWarning() {
    if (warning) CGameMgr::EffectCache(warning);
    warning = nullptr;
    Act_Load -= {this, &CAttack10840103::ReturnWarning};
}

void CAttack10220401::OnInitialize() {
    CAttack::OnInitialize();
    // Comes after the base has fixed the aim, so this attack still follows the old setting and
    // only a later start of the same script would use the facing.
    DataMgr().SetIsRotate(false);
}
