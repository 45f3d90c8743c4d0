#pragma once

#include <set>
#include <vector>

#include "base/boot.h"
#include "base/delegate.h"
#include "engine/math/vector.h"

class BattleDropObject;
class CBossKillDirector;
class CBulletMgr;
class CEntityHero;
class CEntityManager;
class CHeroAttribute;
class CMapAttrAdd;
class CMapEffectMgr;
class CMapManager;
class CMonsterDropManager;
class CreateRoomBase;
class CRoomInfo;
class CWayFinding;
class EffectManager;
class EntityPoolMgr;
class FormationMaster;
class GameBattleData;
class GameFormManager;
class HeroDebutBase;
class SceneObject;
struct DieMonster;
class CMonsterDropManager;
namespace GameClient {
struct TMonsterDieEventRsp;
}

enum class ECreateRoomState { Invalid, Wait, Runing, Throughing, Boss, Over };
enum class EGameSceneState;

/// The battle session: it sets a battle up, owns its managers, lets the hero through the doors, and
/// tears it all down. The one instance lasts for the whole run.
class CGameBattleMgr final : public Object, public Singleton<CGameBattleMgr> {
public:
    CGameBattleMgr();
    ~CGameBattleMgr() override;

    // One battle's managers. Each is made at its first use, and dropped by `Release`.
    CEntityManager& Entity();
    CBulletMgr& Bullet();
    CBulletMgr& PlayerBullet();
    EffectManager& Effect();
    GameFormManager& Form();
    CMapManager& MapMgr();
    CWayFinding& WayFind();
    CMapEffectMgr& MapEffect();
    EntityPoolMgr& EntityCache();
    ::FormationMaster& FormationMaster();

    // These live on across battles.
    CMapAttrAdd& MapAttrAdd();
    CMonsterDropManager& DropMgr();
    CBossKillDirector& BossKillDirector();
    CHeroAttribute& SelfAttribute();
    GameBattleData& BattleData();

    /// The player's hero; empty until it is initialised.
    Ref<CEntityHero> EntSelf();
    /// The room builder; empty outside a battle, and during the tutorial's opening dialog.
    const Ptr<CreateRoomBase>& CreateRoomInst() const { return createRoom; }
    /// 0 without a room builder.
    int GetCurrentRoomID() const;

    /// Creates the hero, the first room and the entrance show.
    void Init();
    void StartGame();
    void EndGame();
    /// Tears the battle down. It hides `Object::Release`, which only `Ptr` calls.
    void Release();
    void DisposeHeroDebut();
    /// The show of the hero's entrance, which the hero's break level chooses.
    const Ptr<HeroDebutBase>& HeroDebut() const { return heroDebut; }

    /// The lobby or the battle; each closes the other's windows.
    static void SetGameState(EGameSceneState state);
    static EGameSceneState ScenceState();

    ECreateRoomState RoomState() const { return roomState; }
    void SetRoomState(ECreateRoomState state) { roomState = state; }
    void SetRunning() { roomState = ECreateRoomState::Runing; }
    bool IsRunning() const { return roomState == ECreateRoomState::Runing; }

    /// Goes on to the next room, after asking the server unless it has confirmed the round.
    void EnterDoor(bool bServerVerify);
    void PlayerDead();

    void SetGoodsParent(const Ref<SceneObject>& parent);
    /// Scatters pickups round a point, within a radius in cells.
    void CreateGoods(Vec3 position, const std::vector<BattleDropObject>& goodslist, int radius);
    /// Fills in the record's index.
    void RecordDieMonster(DieMonster& record);
    void StartDrop(const GameClient::TMonsterDieEventRsp& reply, bool isForceDrop);

    const Ref<SceneObject>& GetMoveJoy() const { return moveJoy; }
    void ShowJoy(bool show);
    /// Also connects the hero's controls to the joystick, or stops and disconnects them.
    void JoyEnable(bool enable);
    void RemoveJoy();

    /// Marks a room as passed. Only the marks of the chapter last named are kept.
    void AddLayerCount(int chapter, int level);
    /// 1 for a room that was passed, else 0.
    int GetLayerCount(int chapter, int level);

    /// Splits a layer counted over all chapters. Beyond the end it gives the very last room.
    static void GetChapterBoxLevel(int currentlayer, int& stage, int& layer);
    static void GetStageLayer(int currentlayer, int& stage, int& layer);
    /// The furthest room that the player has reached, within its chapter.
    static int GetCurrentMaxLevel();
    /// That room's key in the current chapter.
    static int GetCurRoomId();

    /// Before the next room is built. `Release` empties it.
    Event<> Action_OnGotoNextRoomBefore;
    /// Once the hero stands in the new room.
    Event<const CRoomInfo&> Action_OnGotoNextRoom;

private:
    struct Managers;
    struct Lasting;

    void CreatePlayer();
    void StartHeroCome();
    void SwitchMode();
    Ptr<CreateRoomBase> SwitchModeNotGuide();
    void GuideEndAction();
    void OnHeroDebut();
    void CreateJoy();
    bool IsResumedRoom(int roomId);
    void OnGotoNextRoomEvent(const CRoomInfo& room);
    std::set<int>& PassMarks(int chapter);

    std::unique_ptr<Managers> managers;
    std::unique_ptr<Lasting> lasting;
    Ptr<CreateRoomBase> createRoom;
    Ptr<HeroDebutBase> heroDebut;
    Ref<SceneObject> moveJoy;
    ECreateRoomState roomState = ECreateRoomState::Invalid;
    int stagePlay = 0;  // the chapter that `listLevel` belongs to
    std::set<int> listLevel;
};
