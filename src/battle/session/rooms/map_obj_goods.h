#pragma once

#include "battle/session/rooms/map_manager.h"
#include "engine/physics/contact_listener.h"
#include "engine/scene/component.h"

class CEntityBase;
class Collider;

/// The base of the components that dress a map's goods when they are made.
class CMapObjGoodBase : public Component {
public:
    void OnCreated() override { OnAwake(); }

protected:
    virtual void OnAwake() {}
};

/// A stone: a variant of its element for the chapter's style, and the element's shadow. It takes
/// itself off once it has dressed the stone, so neighbouring stones may differ.
class CMapObjGood1001 : public CMapObjGoodBase {
protected:
    void OnAwake() override;
    void DoGood();
    void DoShadow();

    int elementid = 1;
};

class CMapObjGood1007 final : public CMapObjGood1001 {
    void OnAwake() override;
};

class CMapObjGood1008 final : public CMapObjGood1001 {
    void OnAwake() override;
};

class CMapObjGood1009 final : public CMapObjGood1001 {
    void OnAwake() override;
};

/// Spikes: the style's spike sprite.
class CMapObjGood1004 final : public CMapObjGoodBase {
    void OnAwake() override;
};

/// A tower that a boss puts on the map. It holds its cell, and maybe walls round it, until it is
/// taken off again.
class CMapObjTowerBase : public CMapObjGoodBase {
public:
    void OnFrame() override { OnUpdate(); }

    void SetCollider(bool isOn);
    /// Back to the map manager, which lifts its walls.
    void Dispose();
    int TowerId() const { return towerId; }
    /// As the map manager places it.
    void Place(const Ref<CEntityBase>& owner, int id, MapCell cell, bool wall, int radius);
    MapCell roomXY() const { return cell; }
    bool isWall() const { return wallOn; }
    int radiusWall() const { return radius; }
    const Ref<CEntityBase>& master() const { return owner; }

protected:
    void OnAwake() override;
    virtual void OnUpdate() {}

    Ref<Collider> _collider;

private:
    MapCell cell;
    bool wallOn = false;
    int radius = 0;
    int towerId = 0;
    Ref<CEntityBase> owner;
};

/// A tower that the boss's own charge knocks down: that stuns the boss.
class CMapObjTower8001 final : public CMapObjTowerBase, public ContactListener {
public:
    static constexpr int _idBullet = 10540104;
    static constexpr char _strIDBullet[] = "10540104";
    static constexpr int _idBuffDizzy = 1004;
    static constexpr int kFallEffect = 4000062;

    void OnTriggerEnter(const Ref<Collider>& other) override;

protected:
    void OnAwake() override;
};
