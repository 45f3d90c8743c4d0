#pragma once

#include <vector>

#include "ui/frame/mvc/module.h"

/// After a lost battle: how far the player is from the targets of the level in four areas, and
/// which of them to point at first.
class FaultGuide_Module final : public FeatureModule<FaultGuide_Module> {
public:
    enum class FuncitonType {
        ExploreRelique = 1,
        DrawEquip = 9,
        StrengthEquip = 10,
        StrengthHero = 12
    };

    /// One area.
    struct FaultGuideVo : Object {
        FaultGuideVo(FuncitonType type, bool isUnLock) : type(type), isUnLock(isUnLock) {}

        FuncitonType type{};
        bool isUnLock = false;
        float fightNumPercent = 0;  // the share of the target still missing
        bool isRedState = false;    // something can be done there now
    };

    struct ModuleData {
        bool isFirstClearAward = false;
        std::vector<Ptr<FaultGuideVo>> faultGuideVoList;  // in fixed order, updated in place
    };

    ModuleData& GetModuleData() { return moduleData; }
    /// At entry into the game.
    void InitData();
    /// When the player's level changes; an area once offered stays so.
    void UpdateData(int curLv);
    /// The offered areas with fresh shares and red points, the most pressing first.
    std::vector<Ptr<FaultGuideVo>> GetFaultGuideList();
    /// Whether `a` goes before `b`.
    static bool Precedes(const FaultGuideVo& a, const FaultGuideVo& b);

private:
    ModuleData moduleData;
};
