#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/delegate.h"
#include "battle/session/rooms/room_info.h"
#include "core/timing/sequence_pool.h"

class CEntityBase;
class CRandom;
class CreateRoomControlBase;
class SceneObject;
enum class DialogAppearTimeEvent;
struct EventCloseTransfer;

/// A battle's room builder. It draws each room's map one room ahead, builds the room, opens its
/// door once it is clear, and ends the mode after the last. A subclass gives one mode's rules.
class CreateRoomBase : public Object {
public:
    void Initialize();
    /// Builds the start room, or the one in which the battle is resumed.
    void StartGame();
    /// Moves on to the next room.
    void EnterToMap(bool bSetAbsorb);
    void Dispose();
    /// What to run when the tutorial's last room is left.
    void SetGuideEndAction(const Delegate<>& callback) { mGuidEndAction = callback; }

    /// The hero touches the open door: true when a further room exists, else the mode ends.
    bool IsBattleLoad();
    /// After a death, or a scene that held the door: opens it if the room is clear.
    void CheckOpenDoor();
    bool IsDoorOpen() const;
    /// At the start of the boss-kill scene: asks the server for the capture, if one is due.
    void CheckCatch();
    /// A chapter run that ends by a fall or a leave is paid the coins of every kill of its room,
    /// so those still on the floor or in flight are counted to the battle's gold and cleared.
    void CountCoinsLeft();

    void MonsterDead(const Ref<CEntityBase>& entity) { OnMonsterDead(entity); }
    void PlayerHitted(int64_t changehp);
    void EventClose(const EventCloseTransfer& data) { OnEventClose(data); }
    virtual void PlayerDead() {}
    /// The hero has started a wave room's first wave, or the dust mode's clock.
    virtual void OnFirstRoundStart() {}
    virtual void OnRoundStarEach(int /*nCurrRound*/) {}

    int GetCurrentRoomID() const { return currentRoomID; }
    int maxRoomID() const { return lastRoomID; }
    /// Empty while the current room is not in the chain.
    std::string GetCurrentRoomMapID() const;
    ERoomType GetCurRoomType() const { return GetRoomType(currentRoomID); }
    ERoomType GetRoomType(int roomID) const;
    /// The maps drawn so far; with `bRmoveCur`, without the one drawn for the room ahead.
    std::vector<std::string> GetUsedMapName(bool bRmoveCur) const;
    /// The game time at which room 1, and the current room, were entered.
    float GetBattleStartTime() const { return battleStartTime; }
    float GetCurrentRoomStartTime() const { return currentRoomStartTime; }
    /// The chance in percent that the demon comes after this boss room.
    int EventRatio() const { return mEventRatio; }

    const Ref<SceneObject>& currentMap() const { return roomObject; }
    const Ref<CreateRoomControlBase>& roomCtrl() const { return roomControl; }
    /// Puts a guide object at the origin of the current room.
    void AddGuildToMap(const Ref<SceneObject>& guide) const;

    /// The last six digits of a boss map's name; 0 for any other map.
    static int GetBossIdFromCfg(const std::string& sCfg);

protected:
    virtual void OnInitialize() {}
    virtual void OnDispose() {}
    /// Sets `lastRoomID`, before the first room is built.
    virtual void OnStartGame() {}
    virtual void OnStartGameEnd() {}
    virtual std::string GetStartMapName() const { return "StartMap"; }
    virtual std::string OnGetMapID(int roomid) = 0;
    virtual void OnBeforeEnterMap() {}
    virtual void OnAfterEnterMap();
    /// Whether a room that was just built opens its door at once.
    virtual bool gotonextdoor_canopen() { return IsRoomEmpty(); }
    virtual bool CanOpenDoor() { return IsRoomEmpty(); }
    virtual void OnOpenDoor() {}
    virtual void OnEventClose(const EventCloseTransfer&) {}
    virtual void OnMonsterDead(const Ref<CEntityBase>&) {}
    virtual void OnPlayerHitted(int64_t /*changehp*/) {}
    /// A boss that is not the last leaves a shield and maybe the demon.
    virtual bool IsLastRoom() const { return true; }
    /// Sends the final result and ends the battle.
    virtual void OnEnd();

    static bool IsRoomEmpty();
    /// Draws one of `maps` that exists and that this battle has not used.
    std::string RandomMapName(const std::vector<std::string>& maps, CRandom* random = nullptr);
    /// Caches the room object under the map cache node, without its goods.
    void CacheMap();

    int lastRoomID = 0;
    float battleStartTime = 0;
    /// Killed by `Dispose`.
    Ko::Util::SequencePool mSequencePool;
    Delegate<> mGuidEndAction;

private:
    static constexpr int kFullEventRatio = 100;

    void SetCurrentRoom(int roomId);
    const CRoomInfo* FindRoom(int roomId) const;
    bool InBossRoom() const { return GetCurRoomType() == ERoomType::eBoss; }
    std::string ResumeRoom();
    void RandomNextRoom();
    /// False when the room could not be built.
    bool EnterNextMap(bool bSetAbsorb);
    Ref<SceneObject> CreateMapObject(int resourcesid);
    void CheckShowBossDialog(DialogAppearTimeEvent timeEvent) const;
    void OpenDoor();
    void OpenDoorDelay(float delay);
    void OpenDoorDelayCallBack();
    void ShowBossDeadEvent();
    void ChangeNpcRatio();
    void SetEventRatio(int ratio);
    /// Counts the room's coins to the hero: those flying to him, and with `lying` those on the
    /// floor too.
    void HandCoinsToHero(bool lying);

    std::vector<std::string> usedMapNames;
    std::map<std::string, Ref<SceneObject>> mapList;  // room objects by template, for reuse
    std::map<int, CRoomInfo> roomList;
    int currentRoomID = 0;
    int opendoorIndex = -1;  // the room whose door has begun to open
    Ref<SceneObject> roomObject;
    Ref<CreateRoomControlBase> roomControl;
    float currentRoomStartTime = 0;
    int mEventRatio = kFullEventRatio;  // the percent chance of the demon after this room's boss
};

/// The rooms of a chapter.
class CreateRoomLevel final : public CreateRoomBase {
public:
    /// The chapter's last level is its boss.
    static bool IsBossRoom(int roomid);
    /// The demon or the angel at the room's centre; nothing calls it.
    void ShowEvent();

protected:
    void OnDispose() override { CacheMap(); }
    bool IsLastRoom() const override;
    void OnStartGame() override;
    void OnStartGameEnd() override;
    bool gotonextdoor_canopen() override;
    void OnBeforeEnterMap() override;
    void OnAfterEnterMap() override;
    std::string OnGetMapID(int roomid) override;
    bool CanOpenDoor() override;
    void OnOpenDoor() override;

private:
    void room_update();
    void HandleDataReportEnter() const;
    void HandleDataReportPassRoom() const;
};

/// The tutorial's three rooms. Leaving the last hands the battle to the chapter's builder.
class CreateRoomLevelGuide final : public CreateRoomBase {
protected:
    void OnStartGame() override { lastRoomID = 2; }
    std::string GetStartMapName() const override { return "Level_M_0_9900"; }
    std::string OnGetMapID(int roomid) override;
    void OnAfterEnterMap() override;
    void OnOpenDoor() override;
    void OnEnd() override;
};
