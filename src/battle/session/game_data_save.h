#pragma once

/// What one battle keeps across the rebuilding of the hero's data between rooms: the revives
/// taken through the hero's revive skill. Nothing of it is stored on disk.
class CGameDataSave {
public:
    static CGameDataSave& Instance();

    int reborn_skill_count() const { return rebornSkillCount; }
    void reborn_skill_count(int value) { rebornSkillCount = value; }
    void AddRebornSkill() { ++rebornSkillCount; }

    /// Counts a revive and marks the revive skill as used on the hero.
    void BattleIn_AddRebornSkill();
    int BattleIn_GetRebornSkill() const { return rebornSkillCount; }
    /// Frees what nothing uses any more, and starts the count again.
    void BattleIn_Dispose();

    int Stage_GetNextID() const { return _nBoxLevel + 1; }
    int GetBoxLevel() const { return _nBoxLevel; }

private:
    int rebornSkillCount = 0;
    int _nBoxLevel = 0;  // nothing changes it
};
