#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "battle/entity/entity_types.h"
#include "core/timing/game_obj_pause.h"
#include "engine/scene/scene_object.h"

class CEntityBase;
class ClipPlayer;
class MeshRenderer;
class ModelMaterial;

/// The root of a character's model. It names the model's nodes, and looks after its colour, scale
/// and draw order. Windows show such models too, with no entity.
class ModelMask final : public CGameObjPause {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    void SetEntity(const Ref<CEntityBase>& entity);
    void Dispose();

    /// By its key. An empty one, or one that does not load, changes nothing.
    void SetTexture(const std::string& id);
    /// For a model in a window: only the body's own texture.
    void SetTextureWithoutInit(const std::string& id);
    void SetSortingOrder(const std::string& tail, bool interactable);
    /// Draws the body and its weapon by their depth on the field.
    void SetOrder();
    void SetLocalPosition(float x, float z) { Node()->SetLocalPosition({x, 0, z}); }
    /// False shows it as a flat silhouette.
    void SetCucoloris(bool isShow);
    void SetStrengh();
    Ref<MeshRenderer> BodyRenderer() const;

    /// Where its death effect shows.
    Ref<SceneObject> DeadNode() const { return BodyCenter ? BodyCenter : Node(); }
    Ref<SceneObject> GetBullet(int index) const;
    /// A node that stays where `t` was when this index was first asked for.
    Ref<SceneObject> GetWeaponNode(int index, const Ref<SceneObject>& t);
    /// Hands the effects that hang on it back to their pools.
    void CacheEffect() { CacheNode(EffectMask); }
    static void CacheNode(const Ref<SceneObject>& node);

    /// On top of the character's own scale.
    void AddScale(float scale);
    float GetBodyScale() const;
    /// Multiplies the present scale.
    void SetBodyScale(float value);

    void AddHeadTop(int skillaloneid, const Ref<SceneObject>& obj);
    void RemoveHeadTop(int skillaloneid);
    Vec3 GetHeadPosition(int skillaloneid) const;

    /// Flashes white.
    void Hitted();
    bool IsFlashing() const { return bHittedColor; }
    /// Counted. Only fire and ice colour a body, and fire comes first.
    void AddElement(GameBattleElementEnum type);
    void RemoveElement(GameBattleElementEnum type);
    /// Ends the flash, and lets a hovering body sink.
    void DeadDown();
    void PlayVFXReborn();

    void SetIsVislble(bool value) { bVisible = value; }
    bool GetIsInCamera() const { return bVisible; }
    void SetFlyStone(bool fly) { bFlyStone = fly; }

    Ref<SceneObject> AnimatorBodyObj;  // has the `ClipPlayer`
    Ref<SceneObject> Body;             // has the renderer
    Ref<SceneObject> RotateMask;
    Ref<SceneObject> BodyCenter;
    Ref<SceneObject> BulletHitMask;
    Ref<SceneObject> SpecialHitMask;
    Ref<SceneObject> EffectMask;
    Ref<SceneObject> FootMask;
    Ref<SceneObject> HeadMask;
    Ref<SceneObject> HeadTopEffect;
    Ref<SceneObject> HPMask;
    Ref<SceneObject> LeftBullet;  // the muzzle
    Ref<SceneObject> LeftWeapon;
    Ref<SceneObject> CenterWeapon;
    Ref<SceneObject> RightWeapon;
    std::vector<Ref<SceneObject>> BulletList;  // further muzzles
    std::vector<Ref<SceneObject>> maskPos_Extra;
    std::vector<Ref<MeshRenderer>> Body_Extra;  // share the body's look
    Ref<SceneObject> ZeroMask;                  // made here, at its origin
    Ref<ClipPlayer> ani;

private:
    void OnFrameUpdate() override;
    std::string TextureOfEntity() const;
    void OnElite();
    void OnHittedColor();
    void UpdateElement();
    void UpdateVisibility();
    void LayOutHeadTops();

    Ref<CEntityBase> m_Entity;
    Ptr<ModelMaterial> mShaderBase;
    Ref<SceneObject> eliteEffect;
    std::map<int, Ref<SceneObject>> mWeaponPosList;
    OrderedMap<int, Ref<SceneObject>> mHeadTopList;
    std::map<GameBattleElementEnum, int> elementCounts;
    float m_fAddScale = 0;
    bool bFlyStone = false;
    bool bVisible = false;
    bool watchesCamera = false;
    float lastCameraTest = 0;
    bool bHittedColor = false;
    float mHittedTime = 0;
};
