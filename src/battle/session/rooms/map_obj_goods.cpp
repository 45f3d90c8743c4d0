/*
 * Components that run once when a map object is made, from OnCreated through OnAwake, and then
 * either remove themselves or stay on as a tower. The stone variants set their element id and hand
 * over to the shared stone code, which looks up a sprite for the stone and one for its shadow. A
 * tower keeps its collider on until a matching bullet enters it; it then sends a buff to its
 * master, places an effect where it stands and goes back to the map manager.
 */
#include "battle/session/rooms/map_obj_goods.h"

#include "assets/pools/effect_manager.h"
#include "battle/entity/entity_base.h"
#include "battle/session/battle_game.h"
#include "battle/session/c_layer_mgr.h"
#include "battle/session/game_battle_mgr.h"
#include "config/cdt_mgr.h"
#include "config/facades/media_tables.h"
#include "core/game/game_sprite_mgr.h"
#include "engine/physics/collider.h"
#include "engine/render/effects/sprite_renderer.h"
#include "engine/render/sprite.h"

REGISTER_COMPONENT(CMapObjGood1001);
REGISTER_COMPONENT(CMapObjGood1004);
REGISTER_COMPONENT(CMapObjGood1007);
REGISTER_COMPONENT(CMapObjGood1008);
REGISTER_COMPONENT(CMapObjGood1009);
REGISTER_COMPONENT(CMapObjTowerBase);
REGISTER_COMPONENT(CMapObjTower8001);

namespace {

/// Shows the sprite on the child's renderer, when all three exist. The sprite is asked for only
/// once the renderer is found, so a template without one draws no variant.
template <typename GetSprite>
void Dress(const Ref<SceneObject>& root, std::string_view path, GetSprite&& sprite) {
    const Ref<SceneObject> child = root->Find(path);
    if (!child) return;
    const Ref<SpriteRenderer> renderer = child->GetComponent<SpriteRenderer>();
    if (!renderer) return;
    if (const Ptr<Sprite> look = sprite()) renderer->sprite = look;
}

}  // namespace

void CMapObjGood1001::OnAwake() {
    DoGood();
    DoShadow();
    Destroy();
}

void CMapObjGood1001::DoGood() {
    Dress(Node(), "child/good",
          [this] { return CGameBattleMgr::Instance().MapMgr().GetRandomElement(elementid); });
}

void CMapObjGood1001::DoShadow() {
    Dress(Node(), "child/shadow", [this] { return CMapManager::GetElementShadow(elementid); });
}

void CMapObjGood1007::OnAwake() {
    // The id must be set before the shared code runs, because both sprite lookups read it there
    // and the component is destroyed at the end of that call.
    elementid = 2;
    CMapObjGood1001::OnAwake();
}

void CMapObjGood1008::OnAwake() {
    elementid = 4;
    CMapObjGood1001::OnAwake();
}

void CMapObjGood1009::OnAwake() {
    elementid = 3;
    CMapObjGood1001::OnAwake();
}

void CMapObjGood1004::OnAwake() {
    Dress(Node(), "child/spike/spikes/sprite",
          [] { return CGameSpriteMgr::GetMap("element1201"); });
    Destroy();
}

void CMapObjTowerBase::OnAwake() {
    _collider = Node()->GetComponent<Collider>();
}

void CMapObjTowerBase::SetCollider(bool isOn) {
    // An object without a collider leaves this empty, and switching it then does nothing.
    if (_collider) _collider->SetEnabled(isOn);
}

void CMapObjTowerBase::Dispose() {
    CGameBattleMgr::Instance().MapMgr().CacheTower(this);
}

void CMapObjTowerBase::Place(const Ref<CEntityBase>& master, int id, MapCell at, bool wall,
                             int wallRadius) {
    owner = master;
    towerId = id;
    cell = at;
    wallOn = wall;
    radius = wallRadius;
}

void CMapObjTower8001::OnAwake() {
    CMapObjTowerBase::OnAwake();
    SetCollider(true);
}

void CMapObjTower8001::OnTriggerEnter(const Ref<Collider>& other) {
    if (!other) return;
    const Ref<SceneObject>& object = other->Node();
    // The id may stand anywhere in the name, so "10540104(Clone)" counts as well as the bare
    // number.
    if (object->Layer() != CLayerMgr::Bullet ||
        object->Name().find(_strIDBullet) == std::string::npos)
        return;
    // Switched off before the buff goes out, so that the tower stops taking contacts while it is
    // being removed.
    SetCollider(false);
    CBattleGame::SendBuff(master(), _idBuffDizzy, {});
    const std::string path = CDTMgr::Instance().DT_Fx_Fx.GetFxPath(kFallEffect);
    if (const Ref<SceneObject> effect = CGameBattleMgr::Instance().Effect().Get(path))
        effect->SetPosition(Node()->Position());
    Dispose();
}
