#pragma once

#include <functional>
#include <map>
#include <vector>

#include "base/ptr.h"
#include "battle/session/drops/battle_drop_object.h"
#include "battle/session/rooms/map_manager.h"

class SceneObject;
namespace GameClient {
struct TMonsterDieEventRsp;
}

/// Spawns the pickups of one death, one every fourth unpaused frame, each bound for a free cell
/// near the body.
class DeadGoodCtrl : public Object {
public:
    void Init();
    /// An empty list never starts, and never calls `done`.
    void StartDrop(Vec3 position, std::vector<BattleDropObject> drops, int radius,
                   const Ref<SceneObject>& parent, std::function<void()> done);
    void OnUpdate(float delta);
    /// Spawns at once what is still to come; the scatter then ends at its next step.
    void SpawnRest();
    /// The centre cell about a third of the time when it is free, else any of `cells`, jittered
    /// and pulled in from the map's edges.
    static Vec3 GetRandomEndPosition(const std::vector<MapCell>& cells, MapCell center);
    void Dispose();

private:
    void Spawn(const BattleDropObject& drop);

    std::function<void()> callback;
    bool bStart = false;
    int currentFrame = 0;
    size_t currentindex = 0;
    std::vector<BattleDropObject> goodslist;
    std::vector<MapCell> Goldslist;
    MapCell GoldsCenter;
    Ref<SceneObject> MapGoodsDrop;
    Vec3 pos;
};

/// The monsters' drops of one room: it numbers the deaths, matches the server's replies to them
/// and scatters what they name.
class CMonsterDropManager : public Object {
public:
    void Init() {}
    /// Gives the death its index and keeps it for the server's reply.
    void RecordDieMonster(DieMonster& dieMonster);
    /// The items and equipment of a reply, at the place of the death it names.
    void StartDrop(const GameClient::TMonsterDieEventRsp& reply);
    void StartDrop(Vec3 position, std::vector<BattleDropObject> drops, int radius);
    void SetDropParent(const Ref<SceneObject>& node) { _dropParent = node; }
    /// Forgets the deaths and stops the scatters; what has landed stays.
    void Dispose();

    size_t ScatterCount() const { return mList.size(); }
    /// Lays down at once everything that the running scatters have still to spawn.
    void SpawnRest();

private:
    std::vector<Ptr<DeadGoodCtrl>> mList;
    Ref<SceneObject> _dropParent;
    int _curDieMonsterIndex = 0;
    std::map<int, DieMonster> _dieMonsters;
};
