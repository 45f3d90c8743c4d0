#pragma once

#include "base/delegate.h"
#include "ui/frame/mvc/module.h"

/// What the battle's loading curtain does: the call made while it covers the screen, and the two
/// made as it opens and once it has opened. `App_Panel::ShowLoading` fills it.
class BattleLoading_Module final : public FeatureModule<BattleLoading_Module> {
public:
    enum class LoadingType {
        eMiss = 0,         // a plain curtain
        eFirstBattle = 1,  // entering a battle: the loading art, and the cameras off meanwhile
    };

    struct ModuleData {
        Delegate<> LoadingDo;
        Delegate<> LoadEnd1Do;
        Delegate<> LoadEnd2Do;
        LoadingType loadingType = LoadingType::eMiss;

        bool showLoading() const { return loadingType == LoadingType::eFirstBattle; }
    };

    ModuleData& GetModuleData() { return moduleData; }
    void ResetModuleData(Delegate<> loading, Delegate<> end1, Delegate<> end2, LoadingType kind);

private:
    ModuleData moduleData;
};
