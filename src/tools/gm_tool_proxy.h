#pragma once

#include "ui/frame/mvc/module.h"

/// The GM console's module. Here it holds only the cheat flags that the battle reads; they stay off
/// unless the console sets them.
class GMToolProxy final : public FeatureModule<GMToolProxy> {
public:
    struct ModuleData {
        bool mHackAttack = false;           // the hero's attack kills at one hit
        bool mHeroDamageReduct = false;     // the hero's health never changes
        bool mMonsterDamageReduct = false;  // nor that of anyone else
        bool mHeroNoAttack = false;
        bool mDiasbleDialog = false;  // no boss dialogs
        float mSpeedUp = 1;           // as typed; stored only
    };

    ModuleData& GetModuleData() { return moduleData; }
    static bool GetHackAttack() { return GetModule().moduleData.mHackAttack; }

private:
    ModuleData moduleData;
};
