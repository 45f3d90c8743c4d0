#pragma once

#include <string>
#include <vector>

#include "base/delegate.h"
#include "base/ptr.h"
#include "base/seam.h"
#include "net/protocol/battle.h"
#include "net/protocol/reward_stage.h"
#include "net/protocol/task.h"

class SceneObject;

/// What the battle session asks of the rest of the game: the hero, the room builder, the lobby
/// modules and the tutorial. Kept in one place, so that each answer has one home; the layers above
/// the battle give theirs as seams.
namespace session_links {

/// The hero's state for a round result. The reward modes send the hero's own maximum health.
GameClient::THeroTempAttr HeroTempAttr(bool rewardMode);
/// Sets the saved attribute of one of the hero's skills, making its entry when it has none.
void SetSkillAttribute(int skillId, const std::string& attribute);

// The room builder.
bool InBossRoom();
void CheckCatch();
void CheckOpenDoor();
/// LevelPlayMgr's switch of the player's controls.
void SetPlayerEnable(bool enable);
/// From and to the pool of the hero's bullets.
Ref<SceneObject> PlayerBulletGet(int bulletId);
void PlayerBulletCache(int bulletId, const Ref<SceneObject>& bullet);
/// From the pool of map effects.
Ref<SceneObject> MapEffect(const std::string& path);
/// The maps that this battle has drawn, without the one drawn for the room ahead.
std::vector<std::string> UsedMapNames();
std::string CurrentMapID();
/// The game time at which the room builder entered room 1.
float BattleStartTime();
void CheckCreateTaskNpc();
/// Places a fallen body as a map good on a tile of the current room.
void CreateBody(int goodId, int x, int y, const GameClient::TBodyInfo& info);

/// Puts a signboard at the origin of the current room.
void AddGuideToMap(const Ref<SceneObject>& guide);

enum class SkillChoice { eFirst = 1, eAward = 2 };
void ResetSkillChoice(SkillChoice kind);

/// Calls `action` after `seconds` of game time.
void After(float seconds, void (*action)());

// What the login and the lobby's modules answer at start-up (features/links/session_answers.cpp).

/// The first-battle tutorial is running.
inline constinit Seam<bool()> IsInGuide{"session_links::IsInGuide"};
inline constinit Seam<void()> EndGuide{"session_links::EndGuide"};
/// The first battle still owes the player its tutorial.
inline constinit Seam<bool()> NeedGuide{"session_links::NeedGuide"};
/// The tutorial's next step in the first battle.
inline constinit Seam<void()> GuideBattleNext{"session_links::GuideBattleNext"};
/// The room's door has opened: the tutorial's last signboard goes.
inline constinit Seam<void()> GuideDoorOpened{"session_links::GuideDoorOpened"};
/// Tells the server that the tutorial is done.
inline constinit Seam<void()> SendGuideDone{"session_links::SendGuideDone"};
inline constinit Seam<void(int level)> SetMaxLevelWhileStartBattle{
    "session_links::SetMaxLevelWhileStartBattle"};
inline constinit Seam<void()> QueryAtlasProgress{"session_links::QueryAtlasProgress"};
inline constinit Seam<void(const GameClient::TGetTaskInfoRsp& rsp)> OnGetAchievementInfoRsp{
    "session_links::OnGetAchievementInfoRsp"};
inline constinit Seam<void(const std::vector<GameClient::TRewardPlayData>& data)>
    LimitTimeInitDataByServer{"session_links::LimitTimeInitDataByServer"};
inline constinit Seam<void(const GameClient::TStartRewardStageRsp& rsp)> LimitTimeUpdateData{
    "session_links::LimitTimeUpdateData"};
inline constinit Seam<void(const GameClient::TRewardStageCalcAwardRsp& rsp)>
    LimitTimeUpdateDataByReward{"session_links::LimitTimeUpdateDataByReward"};

}  // namespace session_links
