#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "config/row.h"
#include "net/protocol/item.h"

class CBattleCfgBase;
class EntityBossBase;
namespace QELGameDataConfig {
struct TStage_Multi_Mode;
struct TStage_Multi_Mode_Level;
}  // namespace QELGameDataConfig

/// Battle modes, by the numbers that the tables and the server use.
enum class EBattleModeType {
    eNone = 10000,
    eChapter = 10001,
    eReward_Gold = 20001,
    eReward_Dust = 20002,
    eReward_Chief = 20003,
};

/// A collected item, as the item table knows it.
struct BattleItem {
    int id = 0;
    int count = 0;
    int itemType = 0;  // the row's `iItemType`
    std::string name;
};

/// A collected piece of equipment.
struct BattleEquip {
    int id = 0;
    int quality = 0;
    std::string name;
};

/// The battle being played and the next one to start: the mode, the chapter and room, what was
/// collected, the boss bar, the kills, the extremes of the hits in this room, and whether a battle
/// that the server still holds is being resumed. `Reset` clears only what belongs to one battle.
class GameBattleData {
public:
    GameBattleData();
    ~GameBattleData();

    // The mode, and its configuration object.
    void SetMode(EBattleModeType mode);
    EBattleModeType GetMode() const { return mMode; }
    bool IsChapter() const { return mMode == EBattleModeType::eChapter; }
    bool IsRewardMode() const;
    bool IsRewardGold() const { return mMode == EBattleModeType::eReward_Gold; }
    bool IsRewardDust() const { return mMode == EBattleModeType::eReward_Dust; }
    bool IsRewardChief() const { return mMode == EBattleModeType::eReward_Chief; }
    const CBattleCfgBase& ModeData() const { return *mModeData; }
    /// Also sets the mode of that activity.
    void SetMultiModeID(int id);
    void InitMultiModeId(int id);
    int MultiModeID() const { return _multiModeID; }
    /// Forgets the activity once its settlement is over; the mode stays.
    void ClearMultiModeID() { _multiModeID = 0; }
    bool IsHeroMode() const { return IsHeroMode(ChapterStage()); }
    static bool IsHeroMode(int stageid) { return stageid > 10; }

    /// The chapter being played, never above the highest reached.
    int ChapterStage();
    int ChapterStage() const { return _nChapterStage; }
    /// Asks the server to select the chapter; a value outside the chapters is ignored.
    void SetChapterStage(int value);
    /// Takes the chapter that the server has chosen.
    void StoreChapterStage(int stage) { _nChapterStage = stage; }
    /// The room whose door the hero last reached.
    int ChapterLevel() const { return _nChapterLevel; }
    void SetChapterLevel(int value);
    /// Whole seconds since `Reset`.
    int GetGameTime() const;

    // The activity tables of the reward modes; null, after an error logged, without a row.
    Row<QELGameDataConfig::TStage_Multi_Mode> MultiModeData() const;
    static std::string GetMultiLayer(const std::string& stagelevel, int layerid);
    std::string GetMultiModeLayer(int layerid) const;
    std::string GetMultiModeCfgLevel() const;
    Row<QELGameDataConfig::TStage_Multi_Mode_Level> MultiModeLevelData() const;
    /// Layer 0 without a row of its own falls back to layer 1.
    Row<QELGameDataConfig::TStage_Multi_Mode_Level> GetMultiLevelData(int layer) const;

    // Collected goods.
    void AddGold(float value, bool updateUI = true);
    float GetGold() const { return _nGetGold; }
    void ResetGold() { _nGetGold = 0; }
    void AddItem(const BattleItem& item) { _dropItems.push_back(item); }
    void AddEquip(const BattleEquip& equip) { _dropEquips.push_back(equip); }
    const std::vector<BattleItem>& GetDropItemLocal() const { return _dropItems; }
    const std::vector<BattleEquip>& GetEquips() const { return _dropEquips; }
    /// One award "type;id;count": gold, or an item. An id without an item row is logged.
    void AddAwardStr(const std::string& sAward);
    /// The gold as one entry, then each item, for the reward check-point.
    std::vector<GameClient::TDropItem> GetDropItems() const;
    /// Granted by the server for this battle.
    std::vector<BattleEquip> DropEquipsServer;
    std::vector<BattleItem> DropItemsServer;

    // The boss bar.
    void AddBossMaxHP(int64_t hp);
    void SetBossHpPer(int per);
    void BossChangeHP(int64_t hp);
    float GetBossHPPercent() const;
    void BossHPClear() { BossMaxHP = BossCurrentHP = 0; }
    int64_t BossMaxHP = 0;
    int64_t BossCurrentHP = 0;
    int BossHPPer = 0;

    // Kills.
    void AddKillMonsters(int id) { ++killmonsters[id]; }
    void AddKillBoss(int id) { ++killboss[id]; }
    int GetKillMonsters(int id) const;
    int GetKillBoss(int id) const;
    int GetKillMonsters() const;
    int GetKillBoss() const;
    void AddKillBossRoom(const Ref<EntityBossBase>& boss) { _killBossRoom.push_back(boss); }
    const std::vector<Ref<EntityBossBase>>& GetKillBossRoom() const { return _killBossRoom; }
    void ClearKillBossRoom() { _killBossRoom.clear(); }

    // The extremes of the damage in this room, for the round result; 0 before the first.
    void RecordAttackValue(int64_t value, bool isSkill);
    void RecordBeAttackValue(int64_t value);
    double GetMinAttack() const { return mMinAttack; }
    double GetMaxAttack() const { return mMaxAttack; }
    double GetMinSkillAttack() const { return mMinSkillAttack; }
    double GetMaxSkillAttack() const { return mMaxSkillAttack; }
    double GetMinHit() const { return mMinHit; }
    double GetMaxHit() const { return mMaxHit; }
    void ResetRecordValue();

    /// Also silences the looping battle sounds.
    void SetWin(bool value);
    bool IsWinTheGame = false;

    /// Clears what belongs to one battle.
    void Reset();
    /// Restores the hero of a battle that the server still holds.
    void InitDataFromBattleTemp();

    int MultRewardUsedNum = 0;
    bool IsShowGameOverMultReward = false;
    /// How many times over a chapter battle's settlement pays its currencies and items while the
    /// multiple reward is offered, where the settlement's list gives the counts before it: the
    /// whole part of global row 310's hundredths, and 1 otherwise or without a number there.
    int MultRewardTimes() const;
    /// About to resume a battle that the server still holds.
    bool RegainBattle = false;
    /// The resumed room's door may be passed once without asking.
    bool RegainBattleRoom = false;
    /// The hero's automatic attack may run.
    bool AttackEnable = true;
    int TaskID = 0;

private:
    static void Record(double& min, double& max, double value);

    int _nChapterLevel = 0;
    int _nChapterStage = 0;
    float _nGetGold = 0;
    std::vector<BattleEquip> _dropEquips;
    std::vector<BattleItem> _dropItems;
    std::map<int, int> killmonsters;
    std::map<int, int> killboss;
    float game_starttime = 0;
    EBattleModeType mMode = EBattleModeType::eChapter;
    int _multiModeID = 0;
    std::vector<Ref<EntityBossBase>> _killBossRoom;
    double mMinAttack = 0;
    double mMaxAttack = 0;
    double mMinSkillAttack = 0;
    double mMaxSkillAttack = 0;
    double mMinHit = 0;
    double mMaxHit = 0;
    Ptr<CBattleCfgBase> mModeData;
};

/// Nothing for an id without a row.
std::optional<BattleItem> GenerateBattleItem(int id, int count);
std::optional<BattleEquip> GenerateBattleEquip(int id);
