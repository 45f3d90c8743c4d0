#pragma once

#include <functional>
#include <map>
#include <vector>

#include "ui/frame/mvc/module.h"

/// Where each function guide stands: for every guide kind its steps, each not open yet, to be
/// shown, or done. The server keeps the last finished step of each kind.
class FuncGuideTip_Module final : public FeatureModule<FuncGuideTip_Module> {
public:
    enum FuncGuideState { NoOpen = 0, IsGuided = 1, NoGuide = 2 };

    struct FuncGuideVo {
        int configID = 0;  // the step: guide kind * 1000 + its place, or 1 for an advert place
        FuncGuideState guideState = NoOpen;
    };

    struct ModuleData {
        int curGuideType = 0;  // the kind whose step was reported last
        std::map<int, std::vector<FuncGuideVo>> funcGuideDic;  // a finished kind is absent
    };

    const std::vector<int> ExploreReliqueGuideStepArr{1001, 1002, 1003};
    const std::vector<int> ProduceContentGuideStepArr{2001, 2002, 2003};
    const std::vector<int> UnLockRevuzGuideStepArr{3001, 3002, 3003};
    const std::vector<int> UnLockStrengthHeroGuideStepArr{12001, 12002, 12003};
    const std::vector<int> UnLockBattleOrderGuideStepArr{13001};

    ModuleData& GetModuleData() { return moduleData; }
    void InitData();
    /// The kind's function has opened: all its steps are to be shown.
    void UpdateData(int type);
    /// The server's last finished step of a kind.
    void UpdateData(int type, int step);
    /// The server's finished steps at login, by kind.
    void UpdateDataLogin(const std::vector<int>& steps);
    void UpdateBattleOrderFunGuideData();
    void SetCurFuncGuideType(int type) { moduleData.curGuideType = type; }
    int GetCurFuncGuideType() const { return moduleData.curGuideType; }
    FuncGuideState GetGuidedStateByStep(int stepId) const;
    std::vector<FuncGuideVo> GetGuideListByType(int type) const;
    /// The first step of the kind that the server has as done; null when none.
    const FuncGuideVo* GetCurSeverStepVo(int type) const;

private:
    void OnCreate() override { InitData(); }
    void SetAll(int type, FuncGuideState state);
    /// At login: a kind not begun opens at its level, one begun starts again unless it is done.
    void Resume(int type, int reported, const std::function<bool()>& open,
                std::initializer_list<int> finishing);

    ModuleData moduleData;
};
