// The look and sound of a bullet.

#include <algorithm>
#include <cstring>

#include "assets/resource_manager.h"
#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_effect_mgr.h"
#include "battle/weapon/bullet/bullet_atk_data.h"
#include "battle/weapon/bullet/bullet_line.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "config/cdt_mgr.h"
#include "config/facades/equipment_tables.h"
#include "config/facades/media_tables.h"
#include "config/schema/weapon.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/sound/sound_manager.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/effects/trail_renderer.h"
#include "engine/render/mesh_renderer.h"

namespace {

// The weapon row's sCreatePath fills the gap, so it holds just the last part of the name: "7"
// would give CreateHeroBullet_7.prefab.
constexpr char kCreateEffect[] =
    "Assets/DynamicAssets/Resource/CreateHeroBullet/CreateHeroBullet_{0}.prefab";
constexpr char kEmptyModel[] = "Assets/DynamicAssets/Resource/BulletPrefab/unknow/Empty.prefab";
// In the bullet's own frame, so half a unit along its z axis whichever way it is turned.
constexpr Vec3 kCreateEffectAt{0, 0, 0.5f};
// A world height, not an offset from the bullet: the shadow stays at it however high the bullet
// flies.
constexpr float kShadowHeight = 0.1f;

/// Exact to the bit, so that a skipped turn is the very turn that would have been made.
template <class T>
bool BitwiseEqual(const T& a, const T& b) {
    // Stricter than ==: 0.0 and -0.0 count as different, which costs one needless update but never
    // skips a needed one. It suits only plain types without padding, whose bytes are all value.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The element trail's stretch, by bullet and by the kind of weapon that fires it.
constexpr int kDart = 10020011;
constexpr int kNinjaDart = 10020012;
constexpr int kWideKind = 104;
constexpr int kMiddleKind = 103;
constexpr Vec3 kWideTrail{2, 1, 0.4f};
constexpr Vec3 kMiddleTrail{1.5f, 1, 0.4f};

// The two dart ids are settled before the table is asked. For the rest the bullet id doubles as an
// equipment id: a row of type 104 gives {2, 1, 0.4}, one of type 103 {1.5, 1, 0.4}, and another
// type or no row leaves the trail unstretched.
Vec3 TrailScale(int bulletId) {
    if (bulletId == kDart) return kWideTrail;
    if (bulletId == kNinjaDart) return kMiddleTrail;
    const Row<cfg::TEquip> equip = CDTMgr::Instance().DT_Equip.GetItemByID(bulletId);
    if (equip && equip->iType == kWideKind) return kWideTrail;
    if (equip && equip->iType == kMiddleKind) return kMiddleTrail;
    return Vec3::One();
}

float ModelScale(const Row<cfg::TWeapon_weapon>& row) {
    // Text that does not parse as a number counts as a scale of 1, so such a row still shows its
    // model at normal size.
    return parse::TryFloat(row->sModelScale).value_or(1);
}

}  // namespace

CBulletChildObjMgr::CBulletChildObjMgr() = default;
// Defined here, where CBulletLine is a complete type, as the pointer that owns the line needs in
// order to destroy it.
CBulletChildObjMgr::~CBulletChildObjMgr() = default;

// ---- The model and its parts ----------------------------------------------------------------

void CBulletChildObjMgr::InitializeModel(const std::string& sModelID) {
    // An empty id makes no model, so the other methods test for the model and its parts before
    // they use them.
    if (!sModelID.empty()) InitializeModelByID(sModelID);
}

void CBulletChildObjMgr::InitializeModelByID(const std::string& sModelID) {
    std::string name = sModelID;
    // The flattened path is the key by which a later life finds the model again: "a/b" is kept as
    // a child named "a_b".
    std::replace(name.begin(), name.end(), '/', '_');
    const Ref<SceneObject>& node = mBullet->Node();
    for (const Ptr<SceneObject>& child : node->Children()) {
        if (child->Name() == name) {
            // Models stay under their pooled bullet from one life to the next.
            _Model = child;
            // Returns before the scaling below on purpose: ModelScaleInit multiplies the widths in
            // place, so at a scale of 2 a trail 0.5 wide would be 1 in its first life and 2 in its
            // second.
            _Model->SetActive(true);
            return;
        }
    }
    Ref<SceneObject> model = CGameMgr::EffectGet(sModelID);
    if (!model) {
        logging::Error(
            "CBulletChildObjMgr InitModel BulletID:{} path:{} model:{} "
            "is not found!!!",
            mBullet->_DataMgr._BulletID, name, sModelID);
        // The empty prefab stands in for a missing model and is given the missing model's name, so
        // the next life reuses it instead of searching and logging again.
        if (const Ptr<SceneObject> empty = ResourceManager::LoadAsset<SceneObject>(kEmptyModel)) {
            model = empty->Instantiate();
        }
    }
    if (!model) return;
    _Model = model;
    _Model->SetName(name);
    _Model->SetParent(node, Keep::LocalPose);
    _Model->SetLocalPosition({});
    _Model->SetLocalRotation({});
    // The scale goes on the node here and on the trail widths in ModelScaleInit, which reads
    // _Model and so must come after the assignment above.
    _Model->SetLocalScale(Vec3::One() * ModelScale(mBullet->_WeaponCfg));
    ModelScaleInit();
    for (const Ref<Renderer>& renderer :
         _Model->GetComponentsInChildren<Renderer>(Search::IncludeInactive)) {
        renderer->SetSortingLayer("BulletEffect");
    }
}

void CBulletChildObjMgr::ModelScaleInit() {
    const float scale = ModelScale(mBullet->_WeaponCfg);
    for (const Ref<TrailRenderer>& trail :
         _Model->GetComponentsInChildren<TrailRenderer>(Search::IncludeInactive)) {
        // The widths take the same factor as the node: at a scale of 1.5 a trail 0.2 wide becomes
        // 0.3.
        trail->startWidth *= scale;
        trail->endWidth *= scale;
    }
}

// Finds the model's parts by their fixed names and keeps them for the shadow and child mesh
// methods; the trail alone is handed back. It has to run after the model is in place.
Ref<SceneObject> CBulletChildObjMgr::GetTransTrail() {
    if (!_Model) return nullptr;
    _TransShadow = _Model->Find("shadow");
    // A new shadow must not be judged by what was remembered of the old one, or its first placing
    // could be skipped.
    _ShadowTurn.reset();
    _ShadowPlace.reset();
    _MeshChild = _Model->Find("child");
    if (_MeshChild) {
        _TransRot = _MeshChild->Find("rotate");
        // Remembered so that InitSetChildMesh can put the mesh back where the model has it.
        _PosStartChild = _MeshChild->LocalPosition();
        _RenderChild = _MeshChild->GetComponentInChildren<MeshRenderer>(Search::IncludeInactive);
    }
    return _Model->Find("trail");
}

void CBulletChildObjMgr::InitializeTrail() {
    // The controller is made even when the model has no trail, because SetShowTrail does nothing
    // without one and the element trail and head depend on that method too.
    _TrailCtrl = std::make_unique<CBulletTrailCtrl>(GetTransTrail());
}

void CBulletChildObjMgr::SetTrailClear() {
    // Takes in all trails below the bullet, inactive ones included. Their old points go, so that
    // no streak is drawn from where they last were.
    for (const Ref<TrailRenderer>& trail :
         mBullet->Node()->GetComponentsInChildren<TrailRenderer>(Search::IncludeInactive)) {
        trail->Clear();
    }
}

// ---- Trails ---------------------------------------------------------------------------------

void CBulletChildObjMgr::SetShowTrail(bool show) {
    const Ptr<CBulletAtkData>& attack = mBullet->_DataMgr._RunningAtkData;
    // Asking for the state already shown changes nothing, so a pair of equal calls fetches no
    // second effect. The running attack has to be set first, or the call is dropped.
    if (!_TrailCtrl || !attack || show == _TrailCtrl->bShow) return;
    _TrailCtrl->bShow = show;
    ShowTrailThrough(show);
    ShowTrail(show);
    ShowHead(show);
    // The model's own trail gives way to either element: with a head but no element trail it is
    // hidden just the same. The callback below is told this result, not the value asked for.
    const bool own = show && attack->trailType == GameBattleElementEnum::eNone &&
                     attack->headType == GameBattleElementEnum::eNone;
    _TrailCtrl->_PartMgr.SetShow(own);
    if (const auto& shown = mBullet->_DataMgr._ActionData.ActShowTrail) shown(own);
}

void CBulletChildObjMgr::ShowTrailThrough(bool show) {
    const Ptr<CBulletAtkData>& attack = mBullet->_DataMgr._RunningAtkData;
    if (attack && attack->mThroughEnemy > 0) mBullet->OnShowTrail(show);
}

void CBulletChildObjMgr::ShowTrail(bool show) {
    if (!show) {
        // Hiding comes before any look at the attack data; the effect goes back to the pool and
        // the reference is cleared so that the next show fetches a fresh one.
        if (_GoTrail) CGameMgr::EffectCache(_GoTrail);
        _GoTrail = nullptr;
        return;
    }
    const Ptr<CBulletAtkData>& attack = mBullet->_DataMgr._RunningAtkData;
    // An effect already held is kept, since fetching another would lose the reference through
    // which the first goes back to the pool.
    if (_GoTrail || attack->trailType == GameBattleElementEnum::eNone) return;
    const auto& elements = CEntityData::ElementData();
    const auto element = elements.find(attack->trailType);
    if (element == elements.end() || element->second.TrailPath.empty()) return;
    if ((_GoTrail = CGameMgr::EffectGet(element->second.TrailPath))) {
        _GoTrail->SetParent(mBullet->_GetTransSelf(), Keep::LocalPose);
        _GoTrail->SetLocalPosition({});
        _GoTrail->SetLocalRotation({});
        // Set on each fetch, as the same pooled effect may have served a bullet with another
        // stretch.
        _GoTrail->SetLocalScale(TrailScale(mBullet->_DataMgr._BulletID));
    }
}

void CBulletChildObjMgr::ShowHead(bool show) {
    if (!show) {
        if (_GoHead) CGameMgr::EffectCache(_GoHead);
        _GoHead = nullptr;
        return;
    }
    const Ptr<CBulletAtkData>& attack = mBullet->_DataMgr._RunningAtkData;
    // Follows the same steps as ShowTrail, but the head hangs directly under the bullet's node and
    // is not stretched.
    if (_GoHead || attack->headType == GameBattleElementEnum::eNone) return;
    const auto& elements = CEntityData::ElementData();
    const auto element = elements.find(attack->headType);
    if (element == elements.end() || element->second.HeadPath.empty()) return;
    if ((_GoHead = CGameMgr::EffectGet(element->second.HeadPath))) {
        _GoHead->SetParent(mBullet->Node(), Keep::LocalPose);
        _GoHead->SetLocalPosition({});
        _GoHead->SetLocalRotation({});
        _GoHead->SetLocalScale(Vec3::One());
    }
}

CBulletTrailCtrl::CBulletTrailCtrl(const Ref<SceneObject>& trail) {
    // Without a trail the part manager's lists stay empty and its methods pass over nothing.
    if (trail) _PartMgr.Init(trail);
}

// Keeps each trail's first time and widths at the same index as its renderer, as the base for
// SetTime and RefreshScaleAndWidth. The lists are only added to, so it is meant to run once per
// manager.
void CBulletTrailPartMgr::Init(const Ref<SceneObject>& trail) {
    mGo = trail;
    for (const Ref<TrailRenderer>& render :
         trail->GetComponentsInChildren<TrailRenderer>(Search::IncludeInactive)) {
        // Undoes the "BulletEffect" layer that InitializeModelByID gave to all of the model's
        // renderers, so the trails have to be handled after the model.
        render->SetSortingLayer("Hit");
        _RenderList.push_back(render);
        _TimeList.push_back(render->time);
        _WidthList.push_back({render->startWidth, render->endWidth});
    }
    for (const Ref<MeshRenderer>& mesh :
         trail->GetComponentsInChildren<MeshRenderer>(Search::IncludeInactive)) {
        mesh->SetSortingLayer("BulletEffect");
        // Below the default order of 0, so these meshes are drawn behind others of the same layer.
        mesh->sortingOrder = -1;
        _MeshList.push_back(mesh);
    }
    _ParticleList = trail->GetComponentsInChildren<ParticleSystem>(Search::IncludeInactive);
}

void CBulletTrailPartMgr::SetShow(bool show) {
    // Old points and particles are cleared before the object is switched on, or they would show
    // for a moment at their former place. A part that has been destroyed meanwhile is passed over.
    for (const auto& render : _RenderList)
        if (render) render->Clear();
    for (const auto& particles : _ParticleList)
        if (particles) particles->Clear();
    for (const auto& mesh : _MeshList)
        if (mesh) mesh->SetEnabled(show);
    if (mGo) mGo->SetActive(show);
}

void CBulletTrailPartMgr::SetTime(float ratio) {
    for (size_t i = 0; i < _RenderList.size(); ++i) {
        // Works from the recorded time, so calls do not pile up: 0.4 s at ratio 0.5 gives 0.2 s,
        // and ratio 1 later brings back 0.4 s.
        if (_RenderList[i]) _RenderList[i]->time = _TimeList[i] * ratio;
    }
}

void CBulletTrailPartMgr::RefreshScaleAndWidth(float scale) {
    for (size_t i = 0; i < _RenderList.size(); ++i) {
        if (!_RenderList[i]) continue;
        // Starts from the recorded widths for the same reason, which already include the model
        // scale applied by ModelScaleInit.
        _RenderList[i]->startWidth = _WidthList[i].startWidth * scale;
        _RenderList[i]->endWidth = _WidthList[i].endWidth * scale;
    }
}

// ---- Sounds and effects ---------------------------------------------------------------------

void CBulletChildObjMgr::InitAtkSnd(bool bPlaySound) {
    // An id of 0 in the weapon row means that the bullet is made without a sound.
    if (const int sound = mBullet->_WeaponCfg->iCreateSoundID; bPlaySound && sound != 0) {
        SoundManager::Instance().PlayBulletCreate(sound);
    }
}

void CBulletChildObjMgr::CheckBulletEffCreate() {
    if (mBullet->_DataMgr.mShowCreateEff) BulletEffCreate();
}

void CBulletChildObjMgr::BulletEffCreate() {
    const std::string& path = mBullet->_WeaponCfg->sCreatePath;
    if (path.empty()) return;
    const Ref<SceneObject> effect = CGameMgr::EffectGet(Format(kCreateEffect, path));
    if (!effect) return;
    // Hung under the bullet first, so that the offset and the turn follow the bullet's own; the
    // last step then lets go of it with its world pose kept.
    effect->SetParent(mBullet->Node(), Keep::LocalPose);
    effect->SetLocalPosition(kCreateEffectAt);
    effect->SetLocalRotation({});
    effect->SetLocalScale(Vec3::One());
    // It stays where the bullet was made.
    effect->SetParent(CGameMgr::ObjNode().m_PoolParent(), Keep::WorldPose);
}

Ref<SceneObject> CBulletChildObjMgr::EffPlay(int fxId, Vec3 position, const Quat& rotation) {
    const auto row = CDTMgr::Instance().DT_Fx_Fx.GetItemByID(fxId);
    if (!row) logging::Error("CBulletChildObjMgr, PlayEffect[{}] fxId error", fxId);
    const Ref<SceneObject> effect =
        CGameBattleMgr::Instance().MapEffect().Get(CDT_Fx_Fx::GetFxPath(row), false);
    if (!effect) return nullptr;
    // The parent comes before the pose: position and rotation are given in world terms and would
    // be wrong if the parent changed after them without keeping them.
    effect->SetParent(CGameMgr::ObjNode().m_PoolParent());
    effect->SetPosition(position);
    effect->SetRotation(rotation);
    return effect;
}

// ---- Child mesh and shadow ------------------------------------------------------------------

void CBulletChildObjMgr::InitSetChildMesh(bool setActive) {
    if (!_MeshChild) return;
    if (setActive) _MeshChild->SetActive(true);
    // Goes back to the place noted by GetTransTrail, whatever moved the mesh since. With setActive
    // false a hidden mesh stays hidden.
    _MeshChild->SetLocalPosition(_PosStartChild);
}

void CBulletChildObjMgr::TickShadow() {
    if (!_TransShadow) return;
    const Ref<SceneObject> holder = _TransShadow->Parent();
    PlaceShadow(holder);

    // The shadow lies flat under the bullet's heading. Most bullets fly straight, so the turn is
    // worked out again only when the bullet or the shadow's parent has turned since, or something
    // else has turned the shadow.
    const Quat& heading = mBullet->Node()->Rotation();
    // A shadow without a parent is compared against no turn at all, so only the bullet's heading
    // and the shadow's own turn count.
    const Quat held = holder ? holder->Rotation() : Quat{};
    if (_ShadowTurn && BitwiseEqual(_ShadowTurn->heading, heading) &&
        BitwiseEqual(_ShadowTurn->held, held) &&
        BitwiseEqual(_ShadowTurn->local, _TransShadow->LocalRotation()))
        return;
    // The 90 degrees about x lay it flat; of the bullet's turn only the part about y is used, so a
    // bullet that dives or climbs does not tilt it.
    _TransShadow->SetEulerAngles({90, heading.EulerAngles().y, 0});
    // The local turn is read back after the move rather than computed, so that rounding on the way
    // does not look like a change on the next tick.
    _ShadowTurn = ShadowTurn{heading, held, _TransShadow->LocalRotation()};
}

void CBulletChildObjMgr::PlaceShadow(const Ref<SceneObject>& holder) {
    // The shadow lies on the ground under its parent's origin. Where the parent's axes and height
    // stay, as in a level flight that does not turn, that place under the parent stays too, so it
    // is worked out again only when they changed or something else moved the shadow.
    std::optional<ShadowPlace> place;
    Vec3 origin;
    if (holder) {
        // The first three columns are the parent's axes, scale included, and the fourth is its
        // origin. The origin's x and z are left out of the comparison because the shadow follows
        // them as a child: under an unturned parent at height 2 its offset is -1.9 wherever the
        // parent goes, but at height 3 it must be -2.9.
        const Mat4& frame = holder->WorldMatrix();
        place = ShadowPlace{.axes = {ToVec3(frame[0]), ToVec3(frame[1]), ToVec3(frame[2])},
                            .height = frame[3].y};
        if (_ShadowPlace && BitwiseEqual(_ShadowPlace->axes, place->axes) &&
            BitwiseEqual(_ShadowPlace->height, place->height) &&
            BitwiseEqual(_ShadowPlace->local, _TransShadow->LocalPosition()))
            return;
        origin = ToVec3(frame[3]);
    }
    // One move, from the parent's own matrix: the shadow's is worked out only where it is read.
    _TransShadow->SetPosition({origin.x, kShadowHeight, origin.z});
    if (place) place->local = _TransShadow->LocalPosition();
    // Without a parent this is empty, which drops the memory and makes the next tick place the
    // shadow again.
    _ShadowPlace = place;
}

void CBulletChildObjMgr::ShadowShow(bool show) {
    if (_TransShadow) _TransShadow->SetActive(show);
}

void CBulletChildObjMgr::SetShadowShow(bool) {
    ShadowShow(false);
}

void CBulletChildObjMgr::ShowModelBullet(bool show) {
    if (_Model) _Model->SetActive(show);
}

void CBulletChildObjMgr::SetChildMeshMat(const Ptr<Material>& material) {
    // The renderer was picked by GetTransTrail, so before that call, or for a child without a
    // mesh, nothing happens.
    if (_RenderChild) _RenderChild->SetSharedMaterial(material);
}

// ---- The delayed end and the line -----------------------------------------------------------

void CBulletChildObjMgr::DeadDelay(float delay) {
    // The trails go at once, even though the bullet itself may stay for the whole delay.
    SetShowTrail(false);
    if (delay <= 0) return mBullet->Dispose();
    CAction& runner = mBullet->_ActionSelf;
    // Anything else queued on the bullet is dropped, an earlier delayed end included, so the last
    // call decides when it goes.
    runner.ClearActions();
    CBulletObjBase* bullet = mBullet;
    // The delay comes in milliseconds and the runner takes seconds: 1500 waits 1.5 s.
    runner.AddActionWaitDelegate(delay / 1000, [bullet] { bullet->Dispose(); });
}

void CBulletChildObjMgr::InitializeLine() {
    const Ref<CEntityBase>& shooter = mBullet->EntityBase;
    const Ref<CBulletObjBase>& last = mBullet->_LastBullet;
    if (!shooter || !shooter->DataEntity || !shooter->DataEntity->GetBulletLine()) return;
    // The first bullet of a row has no predecessor and gets no line, nor does one whose
    // predecessor is not initialised.
    if (!last || !last->GetInit()) return;
    _Line = std::make_unique<CBulletLine>();
    _Line->Init(Ref<CBulletObjBase>(mBullet), last);
    _Line->CreateLine();
}

void CBulletChildObjMgr::RemoveLine() {
    if (!_Line) return;
    // The line does its own clearing up before it is destroyed; a second call finds no line and
    // returns.
    _Line->OnRemove();
    _Line.reset();
}
