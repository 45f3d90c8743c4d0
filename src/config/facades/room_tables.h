/*
 * Binds the room and event tables to the common facade, each class giving its base a name, a table
 * getter and an id column. Lookups by id are left to the base. Only the last class keeps state:
 * its `Reset` files the rows by chapter, and its search by level and hero reads nothing but that
 * map, so it finds no event until `Reset` has run.
 */
#pragma once

/// Rooms and their events. An event is found by its `iEventID`, not its `iID`.

#include "config/schema/room.h"
#include "config/table_facade.h"

// The only facade here whose id is a room's, `iRoomID`.
class CDT_Room_Room final : public TableFacade<cfg::TRoom_room> {
public:
    CDT_Room_Room()
        : TableFacade("CDT_Room_Room", &DataTableMgr::GetAllRoom_room, &cfg::TRoom_room::iRoomID) {}
};

// Like the two facades after it, it adds only the binding of its table, and does not react to a
// change of language.
class CDT_Room_Eventangelskill final : public TableFacade<cfg::TRoom_eventangelskill> {
public:
    CDT_Room_Eventangelskill()
        : TableFacade("CDT_Room_Eventangelskill", &DataTableMgr::GetAllRoom_eventangelskill,
                      &cfg::TRoom_eventangelskill::iEventID) {}
};

class CDT_Room_Eventdemontext2skill final : public TableFacade<cfg::TRoom_eventdemontext2skill> {
public:
    CDT_Room_Eventdemontext2skill()
        : TableFacade("CDT_Room_Eventdemontext2skill",
                      &DataTableMgr::GetAllRoom_eventdemontext2skill,
                      &cfg::TRoom_eventdemontext2skill::iEventID) {}
};

class CDT_Room_Eventgameturn final : public TableFacade<cfg::TRoom_eventgameturn> {
public:
    CDT_Room_Eventgameturn()
        : TableFacade("CDT_Room_Eventgameturn", &DataTableMgr::GetAllRoom_eventgameturn,
                      &cfg::TRoom_eventgameturn::iEventID) {}
};

class CDT_Event_Custom_Angel final : public TableFacade<cfg::TEvent_Custom_Angel> {
public:
    CDT_Event_Custom_Angel()
        : TableFacade("CDT_Event_Custom_Angel", &DataTableMgr::GetAllEvent_Custom_Angel,
                      &cfg::TEvent_Custom_Angel::iEventID) {}

    void OnLangueChange(cfg::TAllGameCfg* allGameCfg) override;
};

class CDT_Event_Custom_Demon final : public TableFacade<cfg::TEvent_Custom_Demon> {
public:
    CDT_Event_Custom_Demon()
        : TableFacade("CDT_Event_Custom_Demon", &DataTableMgr::GetAllEvent_Custom_Demon,
                      &cfg::TEvent_Custom_Demon::iEventID) {}

    void OnLangueChange(cfg::TAllGameCfg* allGameCfg) override;
};

class CDT_Event_Custom_Task final : public TableFacade<cfg::TEvent_Custom_Task> {
public:
    CDT_Event_Custom_Task()
        : TableFacade("CDT_Event_Custom_Task", &DataTableMgr::GetAllEvent_Custom_Task,
                      &cfg::TEvent_Custom_Task::iEventID) {}

    void OnLangueChange(cfg::TAllGameCfg* allGameCfg) override;
};

// Unlike the angel, demon and task facades, it has no override for a change of language.
class CDT_Event_Custom_Turn final : public TableFacade<cfg::TEvent_Custom_Turn> {
public:
    CDT_Event_Custom_Turn()
        : TableFacade("CDT_Event_Custom_Turn", &DataTableMgr::GetAllEvent_Custom_Turn,
                      &cfg::TEvent_Custom_Turn::iEventID) {}
};

// Besides the base's lookup by `iEventID`, it offers a search that falls back to an earlier
// chapter and to the highest level.
class CDT_Event_Body final : public TableFacade<cfg::TEvent_Body> {
public:
    // The getter is named after `Event_Custom_Body`, while the class and the row type are named
    // after `Event_Body`.
    CDT_Event_Body()
        : TableFacade("CDT_Event_Body", &DataTableMgr::GetAllEvent_Custom_Body,
                      &cfg::TEvent_Body::iEventID) {}

    // Has to run after each load of the tables, or the chapter lists go on holding the rows of the
    // load before.
    void Reset() override;
    void OnLangueChange(cfg::TAllGameCfg* allGameCfg) override;

    /// The event of that level, or else of the highest level, among those for this or any hero.
    /// A chapter without events borrows those of the nearest one before it.
    Row<cfg::TEvent_Body> GetCfgByLevelAndHeroID(int level, int heroID, int chapID) const;

private:
    // An ordered map, because the search steps back from `upper_bound` to the nearest earlier
    // chapter. Each list keeps table order, which decides between rows of the same level.
    std::map<int, RowList<cfg::TEvent_Body>> mChapCfgList;  // by chapter, as of the last `Reset`
};
