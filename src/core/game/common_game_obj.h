#pragma once

#include <string_view>
#include <unordered_map>

#include "engine/scene/scene_object.h"

class AudioSource;
class Camera;
class ClipPlayer;

enum class CameraShakeTypes { Crit, BridgeDown, FirstDrop, EquipDrop, Doudong, HeroBeHitted };

/// The well-known nodes of the scene, reached through `CGameMgr::ObjNode`. Each is found or made at
/// its first use, and again after it was destroyed. One that is not found is empty.
class CommonGameObj {
public:
    using Node = Ref<SceneObject>;

    Node m_Root() { return InScene("UIRoot"); }
    Node m_HP() { return UnderRoot("InGame/HPParent"); }
    Node m_Joy() { return UnderRoot("InGame/Joy"); }
    Node m_UIMain() { return UnderRoot("Main"); }
    Node m_InGame() { return UnderRoot("InGame/GameUI"); }
    Node m_Tips() { return InScene("InGame/Tips"); }
    Node m_Front() { return InScene("Panel1"); }
    Node m_Front2() { return InScene("Panel2"); }
    Node m_Front3() { return InScene("Panel3"); }
    Node m_FrontEvent() { return InScene("PanelEvent"); }
    Node m_TipsUI() { return InScene("PanelTips"); }
    Node m_FrontMask() { return InScene("PanelMask"); }
    Node m_FrontNet() { return InScene("PanelNetwork"); }
    Node m_FrontTopMost() { return InScene("PanelTop"); }
    Node EventSystem() { return InScene("EventSystem"); }
    Node m_Light() { return InScene("light"); }

    Ref<Camera> m_Camera();
    Ref<Camera> m_UICamera();
    Ref<ClipPlayer> m_CameraAni();
    Ref<AudioSource> BackgroundMusic();

    Node m_Battle() { return Made("BattleRoot"); }
    Node m_Room() { return Made("Room", m_Battle()); }
    Node m_Monster() { return Made(kMonsterNode, m_Room()); }
    Node m_PoolParent() { return Made("PoolParent"); }
    Node m_PoolMapParent() { return Made("PoolMapParent"); }
    Node m_PlayerBullet() { return Made("PlayerBullet"); }
    Node m_BulletParent() { return Made("BulletParent"); }
    Node SoundNode() { return Made("SoundNode"); }
    Node MapCacheNode() { return Made("MapCache"); }

    void DestroyMonsterNode();
    /// Only while a room is running.
    void CameraShake(CameraShakeTypes type);

private:
    static constexpr char kMonsterNode[] = "Monster";

    // The paths and names are literals, which the cache's keys rely on.
    Node InScene(std::string_view path);
    Node UnderRoot(std::string_view path);
    Node Made(std::string_view name, const Node& parent = nullptr);
    template <class T>
    Ref<T> ComponentInScene(std::string_view path);

    std::unordered_map<std::string_view, Node> nodes;
};
