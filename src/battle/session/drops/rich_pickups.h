#pragma once

#include <string>

#include "battle/session/drops/food_base.h"
#include "battle/session/game_battle_data.h"
#include "core/events/event_args.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

class Image;
class SpriteRenderer;
class Text;
namespace QELGameDataConfig {
struct TSkill_skill;
}

/// The floating name over a pickup, which follows it on the screen.
class CGameObjPickupName : public Component {
public:
    void Describe(Fields& fields) override;
    void OnFrameEnd() override;

    /// Sizes the background to the text, 20 units wider.
    void Show(const Ref<SceneObject>& pickup, const std::string& text);
    const Ref<Text>& NameText() const { return Text_Name; }

protected:
    Ref<SceneObject> child;
    Ref<Image> Image_BG;
    Ref<Text> Text_Name;

private:
    /// How far the label at `label` (in screen units) moves to stay off the hero, on the screen
    /// and below the HUD's bars.
    static Vec2 ClearOfHeroAndEdges(const Rect& label);

    Ref<SceneObject> followed;
};

class CGameObjItemBase;
class CGameObjSkill;
class CGameObjEquipBase;

/// The name and its count, "Gold ×20".
class CGameObjItemName final : public CGameObjPickupName {
public:
    void Init(const Ref<CGameObjItemBase>& pickup);

private:
    Ref<CGameObjItemBase> data;
};

class CGameObjSkillName final : public CGameObjPickupName {
public:
    void Init(const Ref<CGameObjSkill>& pickup);

private:
    Ref<CGameObjSkill> data;
};

/// The equipment's name in the colour of its quality.
class EquipNameCtrl final : public CGameObjPickupName {
public:
    void Init(const Ref<CGameObjEquipBase>& pickup);
    /// White for a quality outside 0 to 9.
    static Color QualityColor(int quality);

private:
    Ref<CGameObjEquipBase> equipitem;
};

/// What the pickups with a name share: a sprite, a label and a glow that show when the drop is
/// nearly over, and a slower flight that never turns.
class CGameObjNamedPickup : public CGameObjFoodBase {
public:
    void Describe(Fields& fields) override;
    /// The `meshparent` object when set, else its own.
    Ref<SceneObject> getparent() const { return meshparent ? meshparent : Node(); }
    const Ref<SceneObject>& Effect() const { return effect; }
    bool NameShown() const;

protected:
    void OnDispose() override { ReturnName(); }
    void OnDropEnd() override;
    void OnGetGoodsEnd() override { OnDispose(); }
    void OnAbsorbStart() override { EffectShow(false); }

    void SetFlight(float speed);
    /// Clears `meshparent`, and with `cacheEffects` returns the glows to the pool.
    void ClearParents(bool cacheEffects);
    void SetNameShow(bool show);
    virtual void EffectShow(bool show);
    /// Takes its label from the effect pool and puts it over the HP bars.
    Ref<SceneObject> TakeName(const std::string& key);
    void ReturnName();

    Ref<SceneObject> effectparent;
    Ref<SceneObject> meshparent;
    Ref<SceneObject> effect;
    Ref<SceneObject> nameObject;
};

/// A bag item that the server gave for a kill.
class CGameObjItemBase final : public CGameObjNamedPickup {
public:
    void Describe(Fields& fields) override;
    /// Empty when the payload is no item.
    const BattleItem* Data() const { return item ? &*item : nullptr; }
    void CreateName();
    void ShowVFXZhanling(bool show);

protected:
    void OnAwakeInitialize() override;
    void OnInitialize() override;
    void EffectShow(bool show) override;

private:
    Ref<SpriteRenderer> sprite;
    Ref<SceneObject> VFXZhanling;  // only for item 13
    Ref<CGameObjItemName> mNameCtrl;
    std::optional<BattleItem> item;
};

/// A skill that the hero learns on pick-up. Colliders do not take it: the hero must walk within
/// 2 units of it.
class CGameObjSkill final : public CGameObjNamedPickup {
public:
    const Row<QELGameDataConfig::TSkill_skill>& Data() const { return skill; }
    void CreateName();
    void OnHeroMoveStartArgs(const EventArgs& args);
    void OnHeroMoveStart(Vec3 step);

protected:
    void OnAwakeInitialize() override;
    void OnInitialize() override;
    void OnEnables() override;
    void OnDispose() override;
    void ChildTriggerEnter(const Ref<Collider>&) override {}
    void EffectShow(bool show) override;

private:
    void Unsubscribe();

    Ref<SpriteRenderer> sprite_bg;
    Ref<SpriteRenderer> sprite_skill;
    Ref<CGameObjSkillName> mNameCtrl;
    Row<QELGameDataConfig::TSkill_skill> skill;
    Ref<CEntityHero> subscribed;
};

/// A piece of equipment that the server gave for a kill, glowing in the colour of its quality.
class CGameObjEquipBase final : public CGameObjNamedPickup {
public:
    /// Empty when the payload is no equipment.
    const BattleEquip* equip() const { return piece ? &*piece : nullptr; }
    void CreateName();

protected:
    void OnAwakeInitialize() override;
    void OnInitialize() override;
    void EffectShow(bool show) override;

private:
    Ref<SpriteRenderer> sprite;
    Ref<EquipNameCtrl> mNameCtrl;
    std::optional<BattleEquip> piece;
};

/// A drop with the equipment's longer jump.
class EquipDrop final : public CGameObjGoodsDrop {
protected:
    std::string_view _sJumpAnimationName() const override { return "EquipJump1"; }
    void OnInit() override { _fDrop_jumpTime = 1.0f; }
};

/// An equipment pickup with a flight of its own: it rises for 0.17 s, then flies to the hero
/// faster and faster and is taken within 1 unit. No room makes one.
class EquipBase : public CGameObjPause, public ContactListener {
public:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarted() override { StartInit(); }
    void OnDestroyed() override { OnDispose(); }
    void OnTriggerEnter(const Ref<Collider>& other) override;
    void OnTriggerExit(const Ref<Collider>& other) override;

    const Row<QELGameDataConfig::TGoods_Food>& m_Data() const { return goodsRow; }
    void DropEnd() { OnDropEnd(); }
    bool GetAbsorbImme() const { return bAbsorbImme; }
    /// Applies the goods row to the entity, then its own part.
    void GetGoods(CEntityBase& entity);
    Vec3 GetEndPosition() const { return EndPosition; }
    void BeAbsorb(const Ref<CEntityHero>& hero);
    bool GetAbsorbing() const { return bStartAbsorb; }
    virtual void SetEndPosition(Vec3 start, Vec3 end);
    virtual void SetEquip(Row<QELGameDataConfig::TEquip> row) { m_Equip = std::move(row); }

protected:
    /// Its id is the last seven characters.
    virtual std::string_view ClassTypeName() const { return "EquipBase"; }
    void OnFrameUpdate() override { Absorbing(); }
    virtual void AwakeInit();
    virtual void StartInit() {}
    virtual void Init() {}
    virtual void OnDispose() {}
    virtual void OnDropEnd() {}
    virtual void OnGetGoods(CEntityBase&) {}
    virtual void OnAbsorb() {}
    virtual void ChildTriggerEnter(const Ref<SceneObject>&) {}
    virtual void ChildTriggetExit(const Ref<SceneObject>&) {}

    void Absorbing();
    void AbsorbEnd();

    std::string ClassName;
    int ClassID = 0;
    Ref<BoxCollider> m_Box;
    Row<QELGameDataConfig::TEquip> m_Equip;
    Ref<CGameObjGoodsDrop> m_GoodsDrop;
    Vec3 EndPosition;
    bool bAbsorbImme = false;
    Ref<Animator> Ani_Rotate;

private:
    Row<QELGameDataConfig::TGoods_Food> goodsRow;
    bool bStartAbsorb = false;
    float mAbsorbTime = 0;
    Ref<CEntityHero> AbsorbEntity;
};
