#pragma once

#include <optional>
#include <vector>

#include "battle/session/rooms/room_info.h"
#include "engine/scene/scene_object.h"

class SpriteRenderer;
class WorldText;

/// The component of a room object, through which the room builder and the map manager reach its
/// door, its floor numbers and the nodes that hold its goods.
class CreateRoomControlBase : public Component {
public:
    void OnCreated() override;
    void Describe(Fields& fields) override;

    /// For every room that uses this object. `nextroom` is null in the last.
    virtual void Init(const CRoomInfo& room, const CRoomInfo* nextroom) = 0;
    /// Shows or hides the level icon, and hides the boss icon.
    virtual void LayerShow(bool show) = 0;

    /// An open door has its trigger, and lacks the piece of wall in front of it.
    void OpenDoor(bool open);
    bool IsDoorOpen() const { return m_bOpenDoor; }
    /// Writes every floor number.
    void SetText(const std::string& value);
    /// The stone in the far wall that the room's number is cut in, while it shows a number.
    Ref<SceneObject> NumberStone() const {
        return plaque && plaque->ActiveInHierarchy() ? plaque : nullptr;
    }
    /// The room's badge: that stone with the star or the boss's mark beside it.
    Ref<SceneObject> Badge() const { return NumberStone() ? plaque->Parent() : nullptr; }
    /// The world point where the floor meets the far wall, under its door.
    std::optional<Vec3> FarWallFoot() const;

    /// The nodes of the map's goods and of the dropped ones, made at their first use.
    Ref<SceneObject> GoodsParent() { return MadeChild(goodsParent, "GoodsParent"); }
    Ref<SceneObject> GoodsDropParent() { return MadeChild(goodsDropParent, "GoodsDropParent"); }
    /// Destroys what both hold.
    void Clear();

    /// A height for a cloud within the room's range, at least 4 from the other cloud's.
    float RandomCloudY(float cloudb) const;

protected:
    virtual void OnOpenDoor(bool open) = 0;
    /// Only the door's trigger, or only the wall in front of it.
    void Collider_OpenDoor(bool open);

    bool m_bOpenDoor = false;

private:
    float randomheight = 0;  // half the range of the clouds' heights
    Ref<SceneObject> MadeChild(Ref<SceneObject>& slot, const char* name);

    Ref<SceneObject> goodsParent;
    Ref<SceneObject> goodsDropParent;
    Ref<SceneObject> Collider_Door;
    Ref<SceneObject> Collider_Up;
    Ref<SceneObject> Collider_UpSide;
    std::vector<Ref<WorldText>> texts_layer;
    Ref<SceneObject> plaque;  // the stone the room's number is cut in, bare without one
    Ref<SceneObject> farWall;
};

/// The door's picture, and the sill that glows while it is open.
class CreateRoomGateCtrl final : public Component {
public:
    void Describe(Fields& fields) override;

    /// `bBoss`: a boss waits behind it.
    void OpenDoor(bool value, bool bBoss);
    bool IsBossEffect() const;

private:
    void MakeSill(const std::string& path);

    Ref<SpriteRenderer> gata1;
    Ref<SceneObject> effect;
};

/// The control of every room template: its gate, and the icons that tell what lies behind it.
class CreateRoomControl final : public CreateRoomControlBase {
public:
    void OnCreated() override;
    void Init(const CRoomInfo& room, const CRoomInfo* nextroom) override;
    void LayerShow(bool show) override;

private:
    void OnOpenDoor(bool open) override;
    void ExcuteLayer(const CRoomInfo& room, const CRoomInfo* nextroom);
    void OnInitStage();

    Ref<CreateRoomGateCtrl> mGateCtrl;
    Ref<SceneObject> layerObj;
    Ref<SceneObject> bossObj;
    bool bossIsNext = false;
};
