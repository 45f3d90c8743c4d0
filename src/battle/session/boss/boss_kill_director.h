#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/session/drops/battle_drop_object.h"
#include "core/timing/sequence_pool.h"

class CEntityBase;
struct BossKillPlot;
namespace GameClient {
struct TMonsterDieEventRsp;
}

/// Plays the scene round the last boss to die in a room, its protagonist. It is on from the entry
/// of a boss room to the end of that scene, and holds the room's drops back meanwhile.
class CBossKillDirector final : public Object {
public:
    CBossKillDirector();
    ~CBossKillDirector() override;

    void OnEnterBossRoom();
    /// Ends it wherever it is, and gives the controls back.
    void Close();
    bool IsOn() const { return isOn; }
    /// True also in a room that is no boss room.
    bool IsPlayedBossKill() const;
    const Ref<CEntityBase>& Protagonist() const { return protagonist; }

    /// When an entity's health reaches zero, before its death is handled.
    void CheckProtagonist(const Ref<CEntityBase>& entity);
    void CheckIndexDie(const Ref<CEntityBase>& monster, int index);
    /// False when it has taken the drops over.
    bool CanDropLocal(const std::vector<BattleDropObject>& list);
    bool CanDropNet(const GameClient::TMonsterDieEventRsp& rsp);
    /// A death animation always plays.
    static bool CanDeadAni(const Ref<CEntityBase>&) { return true; }
    /// Whether a death may go on to the dialog and the door.
    bool CanDialogDoor() const { return !isOn; }
    /// Starts the scene once the room is clear. False for the protagonist, whose mesh must stay.
    bool OnDeinitMesh(const Ref<CEntityBase>& entity);

    /// A capture was asked for, and the server's answer to it.
    void AddSceneCatch();
    void CatchResult(bool result);

private:
    struct ServerDrops;

    void Begin();
    void CheckPlots();
    bool IsDue(const BossKillPlot& plot) const;
    void Act(const BossKillPlot& plot);
    void End();

    /// Takes an effect from the map's pool and puts it on a bone of the protagonist.
    Ref<SceneObject> Spawn(const std::string& path, Vec3 scale, Vec3 angles, Vec3 offset,
                           const std::string& bone);
    Ref<SceneObject> Spawned(const std::string& path) const;
    void ActionVFXEquip(const BossKillPlot& plot);
    void ActionDropLocal(const BossKillPlot& plot);
    void ActionDropNet();
    void ActionModelResult(const BossKillPlot& plot);
    void ActionCache();
    void ActionSpriteResult(const BossKillPlot& plot);
    void ActionPlayAnimator(const BossKillPlot& plot);

    bool isOn = false;
    bool isActing = false;
    bool isPlayedBossKill = false;
    bool needCatch = false;
    bool catchResult = false;
    size_t nextPlot = 0;
    Ref<CEntityBase> protagonist;
    int indexProtagonist = -1;  // its death index, by which the server's reply is known
    // The last monster to fall in the room, which may be one that a boss summoned and that
    // outlived it: a chapter's server pays the closing scene's coins as that one's.
    int lastFallen = 0;  // its character id
    std::vector<BattleDropObject> dropsLocal;
    std::unique_ptr<ServerDrops> dropsNet;
    std::map<std::string, Ref<SceneObject>> spawned;  // by path
    Event<> undoSteps;
    Ko::Util::SequencePool timers;
};
