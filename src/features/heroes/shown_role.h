#pragma once

#include "features/heroes/role_module.h"

/// The hero that a window shows, set by its opener. It is kept by id, since the roster is made
/// anew whenever the tables are: a window opened after that finds the hero again, or none.
class ShownRole {
public:
    ShownRole& operator=(const Role_Module::Role* role) {
        id = role && role->Bean() ? role->Bean()->iID : 0;
        return *this;
    }
    /// Null when none was set or the roster no longer has it.
    Role_Module::Role* Get() const {
        return id != 0 ? Role_Module::GetModule().GetModuleData().roles.Find(id) : nullptr;
    }
    bool operator==(const Role_Module::Role* role) const { return Get() == role; }

private:
    int id = 0;
};
