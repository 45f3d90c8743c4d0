// What is seen of an entity: effects at its nodes, and its shown counts.

#include "assets/resource_manager.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/satellites/entity_body_base.h"
#include "battle/entity/satellites/entity_rotate_ball.h"
#include "battle/session/c_layer_mgr.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/lobby_links.h"
#include "battle/session/rooms/map_effect_mgr.h"
#include "battle/session/rooms/room_info.h"
#include "battle/ui/hp/blood_slip_ui.h"
#include "battle/weapon/weapon_base.h"
#include "config/cdt_mgr.h"
#include "config/facades/character_tables.h"
#include "config/facades/media_tables.h"
#include "config/schema/weapon.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/sound/sound_manager.h"
#include "core/util/common_function.h"
#include "core/util/game_common_funs.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace {

// Starts at the same mask as node 2, but PlayEffect then hands the effect to the pool's parent, so
// it stays behind when the entity walks on.
constexpr int kNodeLeftInWorld = 8;
constexpr int kCentredWeapons[] = {1001100102, 1010101};  // held in front, not in a hand

/// How many part bodies of an id one entity may have at once; other ids have no cap.
const std::map<int, int> kPartBodyCaps = {{1801, 10}, {1802, 8}, {1803, 8}, {1804, 8},
                                          {1805, 8},  {1806, 8}, {1807, 8}};

}  // namespace

// Null stands for an unknown index as well as for a body that is not there, and PlayEffect takes
// it as "place the effect in the world". Node 9 is the entity itself and needs no body.
Ref<SceneObject> CEntityBase::GetKetNode(int index) const {
    const Ref<ModelMask>& body = BodyObj;
    switch (index) {
        case 1: return body ? body->Body : nullptr;
        case 2:
        case kNodeLeftInWorld: return body ? body->EffectMask : nullptr;
        case 3: return body ? body->HPMask : nullptr;
        case 4: return body ? body->FootMask : nullptr;
        case 5: return body ? body->HeadMask : nullptr;
        case 6: return body ? body->BulletHitMask : nullptr;
        case 7: return HPSliderObj ? HPSliderObj->Node() : nullptr;
        case 9: return Node();
        default: return nullptr;
    }
}

Ref<SceneObject> CEntityBase::GetBulletCreateNode(int index) const {
    const Ref<ModelMask>& body = BodyObj;
    if (!body) return nullptr;
    // From 10 up the index picks from the model's own list: 12 is its third entry, and one past
    // the end gives null. A model with an empty list falls through to the switch, where such an
    // index ends at LeftBullet.
    if (index >= 10 && !body->BulletList.empty()) {
        const size_t at = static_cast<size_t>(index - 10);
        return at < body->BulletList.size() ? body->BulletList[at] : nullptr;
    }
    switch (index) {
        case 1: return body->FootMask;
        case 2: return Node();
        case 4: return body->CenterWeapon;
        default: return body->LeftBullet;
    }
}

// Gives back the effect so that the caller can go on steering it, or null when the id is 0, has no
// row, or yields no object. `pos` counts only when the row's node is not found or when `forcePos`
// is set; otherwise the effect sits right on the node.
Ref<SceneObject> CEntityBase::PlayEffect(int fxId, Vec3 pos, const Quat& rota, bool forcePos) {
    if (fxId == 0) return nullptr;  // a row's "no effect"
    const auto row = CDTMgr::Instance().DT_Fx_Fx.GetItemByID(fxId);
    if (!row) {
        logging::Error("EntityBase error config id [{}] is null.", fxId);
        return nullptr;
    }
    const Ref<SceneObject> effect =
        CGameBattleMgr::Instance().MapEffect().Get(CDT_Fx_Fx::GetFxPath(row), false);
    if (!effect) return nullptr;
    const Ref<SceneObject> poolParent = CGameMgr::ObjNode().m_PoolParent();
    if (const Ref<SceneObject> node = GetKetNode(row->iNode)) {
        effect->SetParent(node, Keep::LocalPose);
        effect->SetLocalScale(Vec3::One());
        effect->SetLocalPosition({});
        // The node was its parent just long enough to give it its place. It has to be let go after
        // the local position is cleared, not before, or it would land at the pool parent's origin.
        if (row->iNode == kNodeLeftInWorld) effect->SetParent(poolParent);
        // Comes after the parenting, since clearing the local position would undo it.
        if (forcePos) effect->SetPosition(pos);
    } else {
        effect->SetParent(poolParent);
        effect->SetPosition(pos);
    }
    // Set last and in world terms, so the turn of the node it hangs on does not add to it.
    effect->SetRotation(rota);
    return effect;
}

void CEntityBase::PlaySound(int soundid) const {
    if (soundid != 0) SoundManager::Instance().PlayHitted(soundid);
}

void CEntityBase::PlayHittedSound() const {
    // Despite its name, this column is used here as a sound id.
    if (Data_table) PlaySound(Data_table->iHittedEffectID);
}

void CEntityBase::ShowMesh(bool show) {
    if (!BodyObj) return;
    // A count, as with the colliders: two calls to hide need two to show. A call made before there
    // is a model returns above and is not counted.
    _nShowCountMesh += show ? 1 : -1;
    // Hiding only moves the model to another layer; its objects stay active.
    GameUtility::ChangeChildLayer(BodyObj->Node(),
                                  _nShowCountMesh > 0 ? CLayerMgr::Player : CLayerMgr::Hide);
}

// Steps the counts of ShowMesh and SetCollider, so each hide must be matched by one show.
void CEntityBase::ShowEntity(bool show) {
    ShowHP(show);
    ShowMesh(show);
    SetCollider(show);
}

void CEntityBase::ShowChallengeEntity(bool show) {
    // Repeats are dropped here because ShowEntity counts: hiding twice in a row would otherwise
    // need showing twice.
    if (show == _IsShowChallenge) return;
    _IsShowChallenge = show;
    ShowEntity(show);
}

bool CEntityBase::GetIsInCamera() const {
    return BodyObj && BodyObj->GetIsInCamera();
}

Vec3 CEntityBase::GetPetGroundPos(int index) {
    static constexpr Vec3 kSlots[] = {
        {-2, 0, 0}, {-1.5f, 0, -1.5f}, {0, 0, -1.5f}, {1.5f, 0, -1.5f}, {2, 0, 0}};
    // A sixth pet shares the first one's slot, as the index wraps at five: 7 gives slot 2, which
    // is (0, 0, -1.5). A negative index gives slot 0.
    return kSlots[std::max(index, 0) % 5];
}

Ref<CEntityBodyBase> CEntityBase::CreatePartBody(int partbodyid, Vec3 pos, float time) {
    CBodyData& bodies = PartBodyData(partbodyid);
    // Asked before the prefab is loaded, so an id at its cap costs no loading and no object.
    if (!bodies.CanAdd()) return nullptr;
    const Ptr<SceneObject> prefab = ResourceManager::Load<SceneObject>(
        fmt::format("Resource/bodypart/bodypart_prefab_{}", partbodyid));
    if (!prefab) return nullptr;
    const Ref<SceneObject> node = prefab->Instantiate(CGameMgr::ObjNode().m_Battle());
    const Ref<CEntityBodyBase> body = node->GetComponent<CEntityBodyBase>();
    if (!body) {
        // Not a part body: nothing is raised, and its slot stays free.
        node->Destroy();
        return nullptr;
    }
    // The slot is taken only now that the part body is certain; OnPartBodyRemove gives it back.
    bodies.Add();
    node->SetLocalPosition(pos);
    node->SetLocalScale(Vec3::One());
    node->SetLocalRotation({});
    // The parent is set before Initialize, so the body already has its owner while it sets itself
    // up.
    body->SetParent(this);
    body->Initialize(partbodyid);
    // With a time of zero or less no lifetime is set from here.
    if (time > 0) body->SetAliveTime(time);
    // This link is what frees the slot again. Without it the count would only grow, and a capped
    // id could in the end no longer be raised.
    body->OnRemoveEvent = {this, &CEntityBase::OnPartBodyRemove};
    return body;
}

CBodyData& CEntityBase::PartBodyData(int partbodyid) {
    // An entry is made at the first question about an id, and an existing one keeps its count. The
    // cap is therefore written once: 1801 gets 10, while an id outside the table keeps the default
    // of CBodyData.
    const auto [found, made] = mPartBodyList.try_emplace(partbodyid);
    if (made) {
        if (const auto cap = kPartBodyCaps.find(partbodyid); cap != kPartBodyCaps.end())
            found->second.BodyCountMax = cap->second;
    }
    return found->second;
}

void CEntityBase::OnPartBodyRemove(int partbodyid) {
    PartBodyData(partbodyid).Remove();
}

void CEntityBase::SetRoomType(ERoomType type) {
    // A summoned entity keeps its own type even in a boss room.
    if (type == ERoomType::eBoss && !bCall) SetEntityType(EEntityType::Boss);
}

void CEntityBase::SetEntityDivide(ERoomType type) {
    // Unlike SetRoomType, this does not ask whether the entity was summoned.
    if (type == ERoomType::eBoss) SetEntityType(EEntityType::Boss);
}

// The weapon and its hand model.

void CEntityBase::InitWeapon(int WeaponID) {
    // The player's hero holds the weapon of its worn skin, when that names one.
    if (IsSelf() && Data_table) {
        const auto skin = lobby_links::WornLook(lobby_links::Look::ModelWeapon, Data_table->iID);
        if (skin && skin->id != 0) WeaponID = skin->id;
    }
    // A character without a weapon id carries none.
    if (WeaponID == 0) return;
    WeaponObj = CommonFunction::CreateWeapon(WeaponID);
    if (WeaponObj) WeaponObj->Initialize(this, WeaponID);
}

namespace {

/// The worn skin of the player's hero may paint its weapon otherwise.
void SetWeaponSkinTexture(const Ref<SceneObject>& hand) {
    // Where the hero, the skin's row, the texture or the renderer is missing, the weapon keeps the
    // look of its prefab.
    const GameClient::THeroInfo* hero = lobby_links::CurrentHero().info;
    if (!hero) return;
    const auto skin = lobby_links::SuitLook(lobby_links::Look::TextureWeapon, hero->iSkinId);
    if (!skin) return;
    const Ptr<Texture> texture = ResourceManager::LoadAsset<Texture>(skin->path);
    const Ref<SkinnedMeshRenderer> renderer = hand->GetComponentInChildren<SkinnedMeshRenderer>();
    if (texture && renderer) renderer->OwnMaterial()->SetMainTexture(texture);
}

}  // namespace

void CEntityBase::ChangeWeapon(int WeaponID) {
    if (WeaponObj) WeaponObj->UnLoad();
    // Cleared before InitWeapon, which returns early for an id of 0; the unloaded weapon would
    // otherwise stay in place.
    WeaponObj = nullptr;
    InitWeapon(WeaponID);
}

// Builds the hand model anew from the current weapon. The old one goes first, so an entity without
// a weapon, or with one that has no prefab, ends with an empty hand.
void CEntityBase::WeaponHandUpdate() {
    if (m_WeaponHand) m_WeaponHand->Destroy();
    m_WeaponHand = nullptr;
    // Without a weapon this is an empty row, and the reference keeps that temporary alive to the
    // end of the method.
    const auto& row = WeaponObj ? WeaponObj->DataMgr().WeapCfg : Row<cfg::TWeapon_weapon>{};
    if (!row) return;
    // Only some weapons are drawn in the hand; the others are part of their holder's model.
    const std::string key = Format(
        "Assets/DynamicAssets/Resource/PreWeaponNode/PreWeaponNode_{0}.prefab", row->iWeaponID);
    // Tests whether the weapon has such a prefab before an object is asked for.
    if (!assets::Load<SceneObject>(key)) return;
    const Ref<SceneObject> hand = CGameMgr::EffectGet(key);
    if (!hand) return;
    Ref<SceneObject> node;
    if (BodyObj) {
        const bool centred =
            row->iWeaponID == kCentredWeapons[0] || row->iWeaponID == kCentredWeapons[1];
        // The two centred weapons come before the row's choice; for the rest, node 1 is the right
        // hand and any other value the left.
        node = centred                 ? BodyObj->CenterWeapon
               : row->iWeaponNode == 1 ? BodyObj->RightWeapon
                                       : BodyObj->LeftWeapon;
    }
    if (node) hand->SetParent(node, Keep::LocalPose);
    // The pose is cleared after the parenting, so it is measured from the hand's node.
    hand->SetLocalPosition({});
    hand->SetLocalScale(Vec3::One());
    hand->SetLocalRotation({});
    GameUtility::ChangeChildLayer(hand, CLayerMgr::Player);
    m_WeaponHand = hand;
    if (IsSelf()) SetWeaponSkinTexture(hand);
}

void CEntityBase::WeaponHandShow(bool show) {
    if (m_WeaponHand) m_WeaponHand->SetActive(show);
}

// The ring of orbiting objects.

void CEntityBase::AddNewRotateAttribute(const Ref<SceneObject>& o) {
    // The ring is made with the first object and kept from then on, even when the last object is
    // taken off.
    if (!mRotateAttribute) {
        mRotateAttribute = New<CEntityRotateBall>();
        mRotateAttribute->SetRadius(3.5f);
        mRotateAttribute->Init(Node(), "RotateAttribute", -5, 180);
    }
    mRotateAttribute->AddAttrRotate(o);
}

void CEntityBase::RemoveRotateAttribute(const Ref<SceneObject>& o) {
    if (mRotateAttribute) mRotateAttribute->Remove(o);
}

void CEntityBase::ChangeRotateAttributeValue(float radius, float rotateSpeed) {
    // Values given before the first object is added are not kept; the ring then starts with those
    // of AddNewRotateAttribute.
    if (!mRotateAttribute) return;
    mRotateAttribute->SetRadius(radius);
    mRotateAttribute->Rotation = rotateSpeed;
    mRotateAttribute->RotateAngle = 360;
    // Comes last, so that the objects are placed by the new values.
    mRotateAttribute->RefreshRotateAttrPos();
}
