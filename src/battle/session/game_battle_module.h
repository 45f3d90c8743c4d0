#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/delegate.h"
#include "base/ordered_map.h"
#include "engine/math/vector.h"
#include "net/protocol/battle.h"
#include "net/protocol/reward_stage.h"
#include "net/protocol/task.h"
#include "net/reconnection.h"
#include "ui/frame/mvc/module.h"
#include "ui/frame/windows/panel_type.h"

/// The battle's door to the server: every request that a battle sends, and what their replies
/// change. It also keeps the server's side of the battle: revives left, chapter boxes, room events,
/// event tasks and fallen bodies. One instance lasts for the whole run.
class GameBattle_Module final : public FeatureModule<GameBattle_Module>,
                                public RoDurir::IReconnection {
public:
    enum class EventTaskAwardType { Get = 0, Finish = 1 };
    static constexpr int kEventTaskType = 4;
    static constexpr int kAchievementTaskType = 1;

    struct ModuleData {
        std::optional<GameClient::TQueryReviveStatusRsp> rebornState;
        std::optional<GameClient::TBattleOverReq> roundOverReqLast;
        PanelType EventWindowID{};
        std::optional<GameClient::TRequestRandomEventRsp> randEventRsp;
        /// Chapter box states by box key, in the order the keys came: 1 available, 2 taken.
        OrderedMap<int, int> awardsState;
        std::optional<GameClient::TRewardGameData> RewardGameData;
        bool isShowLevelUp = false;
    };

    using StartCallback = Delegate<void(const GameClient::TStartBattleRsp&)>;
    using RoundCallback = Delegate<void(const GameClient::TBattleOverRsp&)>;
    using RewardRoundCallback = Delegate<void(const GameClient::TRewardStageCheckPointRsp&)>;
    using RewardStartCallback = Delegate<void(const GameClient::TStartRewardStageRsp&)>;
    using GameOverAction = Delegate<void(const GameClient::TGameOverAwardClearingRsp&)>;
    using AwardCallback = Delegate<void(const std::vector<GameClient::TDropItem>&)>;
    using StageCallback = Delegate<void(int)>;

    ModuleData& GetModuleData() { return moduleData; }

    /// The lobby after a battle, whose wallet counts up `gold` when the battle brought any.
    static void ShowLobby(int gold);
    /// The same behind the battle's curtain, once it covers the screen, as long as `owner` lives.
    static void ReturnToLobby(Object* owner, int gold);

    // It is no registered listener; these only log.
    void NotifyReplayStart() override;
    void NotifyConnectSuc() override;
    void NotifyReplayLoginSuc() override;

    // The main road of a battle.
    void SendBattleStartReq(int nStage, int nLevel, StartCallback cb);
    /// A start was sent and its answer has not come yet.
    bool StartOut() const { return startOut; }
    void SendRoundOverReq(int nStage, int nLevel, int nResult, const std::string& sXml,
                          RoundCallback roundOverCB);
    void SendBattleRebornStateReq();
    void SendBattleRebornReq(GameClient::EN_REVIVE_TYPE type);
    void SendBattleCancelReq();
    void SendBattle_HeroStateReq(int estate, int nStage, int nLevel);
    void SendGameOverReq(GameOverAction action, AwardCallback callback);
    void SendCurrencyStageReq(int nCurStage, StageCallback selectCb);
    void SendMonsterDieReq(int index, int stage, int layer, int monsterID);
    void SendBoxAwardReq(int stageLevel);

    // The reward modes.
    void Send_Reward_Mode_Info_Req();
    void Send_BattleStart_Reward_req(int modeId, int iLevel, RewardStartCallback rspCB);
    void Send_RoundOver_Reward_req(int nGameResult, RewardRoundCallback roundOverCB);
    void Send_GameOver_Reward_req(int nModeId, AwardCallback cb);

    // Revives.
    bool IsCanReborn() const;
    int GetRebornTimes() const;
    int GetAdRebornTimes() const;
    int GetReviveCnts() const;
    /// Travels as the attribute of skill 9000196 in the next round result.
    void SendSynRelifeNum(int num);
    bool IsWaitReborn = false;  // a revive is asked for; more are dropped until its answer

    void SetShowLevelUpState(bool isShow) { moduleData.isShowLevelUp = isShow; }
    bool GetShowLevelUpState() const { return moduleData.isShowLevelUp; }
    static bool UIPause();
    static void ClearCachePanels();

    // Room events.
    void SendRequestRandomEventReq(int iRoomId, int eEventType);
    void SendChooseEventOptionReq(int iRoomId, int eEventType, int iEventId, int iChooseOption,
                                  Delegate<> cb);
    void SetWindowID(PanelType windowID) { moduleData.EventWindowID = windowID; }
    void SetEventOverCb(Delegate<> cb) { mEventOverCb = std::move(cb); }
    void SetBodyOverCb(Delegate<> cb) { mBodyOverCb = std::move(cb); }
    int GetEventID() const;
    int GetTurnOption() const;
    void ShowEventPanel(int iEventID, int iChooseOption, int iEventState, int iEventType);
    int CurEventID = 0;
    bool CanChooseEventOption = true;  // false while a choice waits for its answer
    bool TrigAttr = false;             // the last choice changed the hero's properties

    // Event tasks.
    void SendGetTaskInfoReq(int tasktype);
    void SendFinishTaskReq(int taskID, int taskType);
    int GetCurEventTaskID() const;
    void UpdateTaskInfoList(const std::vector<RouterClient::TTaskNotify>& notices);
    void CheckFinishEventTask(bool bSend);
    void FinishTaskClient();
    void CheckUseSkillPoint();
    std::vector<RouterClient::TTaskCommonData> EventTaskData;
    EventTaskAwardType TaskAwardType = EventTaskAwardType::Get;
    int SkillPoint = 0;
    bool CanFinishTask = true;
    bool TaskCanTip = true;
    bool FirstRecvTaskFlag = true;
    bool FirstRcvTaskFinish = false;
    bool PlayTaskAnim = false;
    bool BattleInCreateTaskFlag = false;
    bool TaskNpcCrated = false;
    bool needDelayGameoverUI = false;
    bool needShowLevelUpUI = false;
    Delegate<> unlockHeroCB;  // runs whenever the lobby's battle page opens; may be empty

    // Fallen bodies, by chapter key (chapter + 100) and hero.
    void SendGetBodyListReq();
    void SendTouchBody(int stageLevel);
    void SetBodyInfoList(std::vector<GameClient::TBodyInfo> list);
    const std::vector<GameClient::TBodyInfo>& BodyInfoList() const { return mBodyInfoList; }
    const GameClient::TBodyInfo* GetBodyInfoByChapterAndHero(int chapterID, int heroID) const;
    bool CheckCreateDeadGood(int stage, int heroID, int curRoomID);
    void CreateDeadBodyNearDoor(const GameClient::TBodyInfo& bodyInfo);
    void UpdateBodyInfoOne(const GameClient::TBodyInfo& info);
    void DelBodyInfoOne(const GameClient::TBodyInfo& info);
    void DelBodyInfoOne(int chapterID, int heroID);
    void UpdateBodyInfo();
    std::optional<GameClient::TBodyInfo> TouchingBodyInfo;
    /// Set while a successful touch-body reply closes the body's window, which then grants.
    bool BodyCollected = false;
    bool BodyCanCreate = true;

    Vec3 BattleGoldPos;

protected:
    void OnCreate() override;

private:
    void ParseBattleStartRsp(const GameClient::TStartBattleRsp& rsp);
    void ParseRoundOverRsp(const GameClient::TBattleOverRsp& rsp);
    void ParseBattleCancelRsp(const GameClient::TCancelBattleRsp& rsp);
    void ParseBattleRebornRsp(const GameClient::TBattleReviveRsp& rsp);
    void ParseBattleRebornStateRsp(const GameClient::TQueryReviveStatusRsp& rsp);
    void ParseGameOverRsp(const GameClient::TGameOverAwardClearingRsp& rsp);
    void ParseCurrencyStageRsp(const GameClient::TSelectStageRsp& rsp);
    void ParseRandomEventRsp(const GameClient::TRequestRandomEventRsp& rsp);
    void ParseChooseEventOptionRsp(const GameClient::TChooseEventOptionRsp& rsp);
    void ParseBattle_HeroStateRsp(const GameClient::THeroDieEventRsp& rsp);
    void ParseBoxAwardRsp(const GameClient::TBoxAwardRsp& rsp);
    void MonsterDieRsp(const GameClient::TMonsterDieEventRsp& rsp);
    void GetTaskInfoRsp(const GameClient::TGetTaskInfoRsp& rsp);
    void Parse_Reward_Mode_Info_Rsp(const GameClient::TQueryRewardStageInfoRsp& rsp);
    void Parse_BattleStart_Reward_Rsp(const GameClient::TStartRewardStageRsp& rsp);
    void Parse_RoundOver_Reward_Rsp(const GameClient::TRewardStageCheckPointRsp& rsp);
    void Parse_GameOver_Reward_Rsp(const GameClient::TRewardStageCalcAwardRsp& rsp);
    void ParseTouchBodyRsp(const GameClient::TTouchBodyRsp& rsp);
    void ParseGetBodyListRsp(const GameClient::TGetBodyListRsp& rsp);
    void ParseFinishTaskRsp(const GameClient::TFinishTaskRsp& rsp);
    ModuleData moduleData;
    StartCallback _battleStartCB;
    bool startOut = false;
    RoundCallback _RoundOverCB;
    StageCallback SelectStageCB;
    RewardStartCallback _Reward_Mode_Start_RspCallBack;
    RewardRoundCallback _RoundOver_RewardCB;
    GameOverAction _callbackGameOver;
    AwardCallback _callbackGameOver_Reward;
    Delegate<> mEventRspCb;
    Delegate<> mEventOverCb;
    Delegate<> mBodyOverCb;
    int mSelectingEventType = -1;
    std::vector<GameClient::TBodyInfo> mBodyInfoList;
    std::map<int, std::map<int, std::optional<GameClient::TBodyInfo>>> mBodyInfoDic;
};
