/*
 * Finds scene nodes by path, or makes them by name, and keeps them all in one map, so a path is
 * searched again only while its entry is empty. Components are not kept: each call asks the cached
 * node for them.
 */
#include "core/game/common_game_obj.h"

#include "core/game/game_links.h"
#include "engine/animation/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/device/device.h"
#include "engine/render/camera.h"

CommonGameObj::Node CommonGameObj::InScene(std::string_view path) {
    Node& node = nodes[path];
    if (!node) node = SceneObject::FindInScene(path);
    return node;
}

CommonGameObj::Node CommonGameObj::UnderRoot(std::string_view path) {
    Node& node = nodes[path];
    // `m_Root()` may insert into the same map. `node` stays valid because references to elements
    // of an unordered_map survive a rehash.
    if (!node && m_Root()) node = m_Root()->Find(path);
    return node;
}

CommonGameObj::Node CommonGameObj::Made(std::string_view name, const Node& parent) {
    Node& node = nodes[name];
    if (!node) node = SceneObject::Create(std::string(name), parent);
    return node;
}

template <class T>
Ref<T> CommonGameObj::ComponentInScene(std::string_view path) {
    const Node node = InScene(path);
    return node ? node->GetComponent<T>() : nullptr;
}

Ref<Camera> CommonGameObj::m_Camera() {
    return ComponentInScene<Camera>("CameraManager/Child/Camera");
}
Ref<Camera> CommonGameObj::m_UICamera() {
    return ComponentInScene<Camera>("CameraManager/Child/UICamera");
}
Ref<ClipPlayer> CommonGameObj::m_CameraAni() {
    return ComponentInScene<ClipPlayer>("CameraManager");
}

Ref<AudioSource> CommonGameObj::BackgroundMusic() {
    return ComponentInScene<AudioSource>("CameraManager/backgroundmusic");
}

void CommonGameObj::DestroyMonsterNode() {
    // The entry is emptied before the node is destroyed, so the next `m_Monster()` makes a new
    // one.
    if (const Node monsters = std::exchange(nodes[kMonsterNode], nullptr)) monsters->Destroy();
}

void CommonGameObj::CameraShake(CameraShakeTypes type) {
    // Indexed by `CameraShakeTypes`, so both must keep the same order. `HeroBeHitted`, value 5,
    // shares the clip of `Crit`.
    constexpr const char* kClips[] = {"CamShake_Crit",      "CamShake_BridgeDown",
                                      "CamShake_FirstDrop", "CamShake_EquipDrop",
                                      "CamShake_Doudong",   "CamShake_Crit"};
    if (!game_links::BattleRunning()) return;
    const Ref<ClipPlayer> shakes = m_CameraAni();
    if (!shakes || static_cast<size_t>(type) >= std::size(kClips)) return;
    shakes->Play(kClips[static_cast<size_t>(type)]);
    if (type == CameraShakeTypes::HeroBeHitted) Device::Instance().Vibrate();
}
