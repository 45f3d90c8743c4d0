#pragma once

/// The player's levels, and the heroes' skins and introductions.

#include "config/schema/hero.h"
#include "config/table_facade.h"

class CDT_Character_Level final : public TableFacade<cfg::TCharacter_Level> {
public:
    CDT_Character_Level()
        : TableFacade("CDT_Character_Level", &DataTableMgr::GetAllCharacter_Level,
                      &cfg::TCharacter_Level::iID) {}

    void Reset() override;

    /// The experience that it takes to leave a level; 1 for a level without a row.
    int GetExp(int level) const;
    int GetMaxLevel() const { return maxLevel; }
    /// How many levels the player would gain with this much more experience.
    int GetLevelUpCount(int addexp) const;

private:
    int maxLevel = 0;
};

class CDT_Character_Skin final : public TableFacade<cfg::TCharacter_Skin> {
public:
    CDT_Character_Skin()
        : TableFacade("CDT_Character_Skin", &DataTableMgr::GetAllCharacter_Skin,
                      &cfg::TCharacter_Skin::iID) {}

    void OnLangueChange(cfg::TAllGameCfg* allGameCfg) override;

    /// The hero's first skin in table order.
    Row<cfg::TCharacter_Skin> GetDataByHeroID(int heroID) const {
        return mSkinDic.Find(GetAllItems(), &cfg::TCharacter_Skin::iHeroId, heroID);
    }

private:
    mutable RowIndex<cfg::TCharacter_Skin> mSkinDic;
};

class CDT_Skin_Lvl final : public TableFacade<cfg::TSkin_Lvl> {
public:
    CDT_Skin_Lvl()
        : TableFacade("CDT_Skin_Lvl", &DataTableMgr::GetAllSkinLvl, &cfg::TSkin_Lvl::iID) {}

    /// "" for a level without a row.
    std::string GetWeraAttr(int skinID, int lv) const;
    /// The count of the level's cost, or 0.
    int GetCost(int skinID, int lv) const;
    /// Whether the skin has a row for that level, so that it can be levelled up to it.
    bool HasLevel(int skinID, int lv) const { return static_cast<bool>(FindLevel(skinID, lv)); }

private:
    Row<cfg::TSkin_Lvl> FindLevel(int skinID, int lv) const;
};

class CDT_Hero_Break final : public TableFacade<cfg::THero_Break> {
public:
    CDT_Hero_Break()
        : TableFacade("CDT_Hero_Break", &DataTableMgr::GetAllHeroBreaks, &cfg::THero_Break::iID) {}

    void OnLangueChange(cfg::TAllGameCfg* allGameCfg) override;
};

class CDT_Hero_Intro final : public TableFacade<cfg::THero_Intro> {
public:
    CDT_Hero_Intro()
        : TableFacade("CDT_Hero_Intro", &DataTableMgr::GetAllHeroIntros, &cfg::THero_Intro::iID) {}

    void OnLangueChange(cfg::TAllGameCfg* allGameCfg) override;
};

/// The training levels, whose level names are written in each language.
class CDT_Hero_Strengthen final : public TableFacade<cfg::THero_Strengthen> {
public:
    CDT_Hero_Strengthen()
        : TableFacade("CDT_Hero_Strengthen", &DataTableMgr::GetAllHeroStrengthens,
                      &cfg::THero_Strengthen::iID) {}

    void OnLangueChange(cfg::TAllGameCfg* allGameCfg) override;
};

class CDT_Hero_Info final : public TableFacade<cfg::THero_Info> {
public:
    CDT_Hero_Info()
        : TableFacade("CDT_Hero_Info", &DataTableMgr::GetAllHeorInfo, &cfg::THero_Info::iID) {}

    /// 0 for a hero without a row.
    int GetDefaultSkinId(int id) const;
};
