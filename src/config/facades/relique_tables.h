/*
 * Binds four tables to the common facade: each class hands its base a name, the getter of its
 * table and the column that serves as the row's id. They add no queries or state of their own, and
 * each one overrides the hook for a change of language.
 */
#pragma once

/// Reliques with their suits, chapters and draw pools.

#include "config/schema/relique.h"
#include "config/table_facade.h"

class CDT_Relique_Relique final : public TableFacade<cfg::TRelique_Relique> {
public:
    CDT_Relique_Relique()
        : TableFacade("CDT_Relique_Relique", &DataTableMgr::GetAllRelique_Relique,
                      &cfg::TRelique_Relique::iID) {}

    void OnLangueChange(cfg::TAllGameCfg* allGameCfg) override;
};

// Its id is `iSuitID`, where the other three facades here use `iID`, so `GetItemByID` takes a
// suit's id.
class CDT_Relique_Suit final : public TableFacade<cfg::TRelique_Suit> {
public:
    CDT_Relique_Suit()
        : TableFacade("CDT_Relique_Suit", &DataTableMgr::GetAllRelique_Suit,
                      &cfg::TRelique_Suit::iSuitID) {}

    void OnLangueChange(cfg::TAllGameCfg* allGameCfg) override;
};

class CDT_Relique_Tab final : public TableFacade<cfg::TRelique_Tab> {
public:
    CDT_Relique_Tab()
        : TableFacade("CDT_Relique_Tab", &DataTableMgr::GetAllRelique_Tab,
                      &cfg::TRelique_Tab::iID) {}

    void OnLangueChange(cfg::TAllGameCfg* allGameCfg) override;
};

class CDT_Relique_Draw final : public TableFacade<cfg::TRelique_Draw> {
public:
    CDT_Relique_Draw()
        : TableFacade("CDT_Relique_Draw", &DataTableMgr::GetAllRelique_Draw,
                      &cfg::TRelique_Draw::iID) {}

    void OnLangueChange(cfg::TAllGameCfg* allGameCfg) override;
};
