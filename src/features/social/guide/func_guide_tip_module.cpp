/*
 * Keeps a list of steps with their states for each guide kind and answers what is still to be
 * shown. InitData fills the map with steps that are not open; at login UpdateDataLogin passes one
 * server entry per kind to Resume, and later reports go through UpdateData. A finished kind is
 * erased from the map, so the lookups treat it like one that never existed, and most updates leave
 * it alone.
 */
#include "features/social/guide/func_guide_tip_module.h"

#include <algorithm>

#include "battle/session/game_battle_mgr.h"
#include "config/data_table_mgr.h"
#include "config/schema/task.h"
#include "features/main/player_module.h"

REGISTER_MODULE(FuncGuideTip_Module);

namespace {

constexpr int kAdvertKinds[] = {4, 5, 6, 7, 8};
constexpr int kAdvertStep = 1;
constexpr int kLastSteps[] = {1003, 2003, 3003, 12003, 13001};
// The highest entry read at login is steps[13], so a shorter list is ignored as a whole.
constexpr size_t kLoginEntries = 14;

/// The level of a function-lock row, or none.
std::optional<int> LockLevel(int row) {
    const auto lock = DataTableMgr::Instance().GetAllSystemLock().Find(&cfg::TSystemLock::iID, row);
    return lock ? std::optional<int>(lock->iLvl) : std::nullopt;
}

// A missing lock row counts as not reached, so its guide stays closed.
bool LevelReached(int row) {
    const auto level = LockLevel(row);
    return level && Player_Module::GetModule().nLevel() >= *level;
}

}  // namespace

void FuncGuideTip_Module::InitData() {
    auto& guides = moduleData.funcGuideDic;
    guides.clear();
    const auto add = [&](int type, const std::vector<int>& steps) {
        for (const int step : steps) guides[type].push_back({step, NoOpen});
    };
    add(1, ExploreReliqueGuideStepArr);
    add(2, ProduceContentGuideStepArr);
    add(3, UnLockRevuzGuideStepArr);
    add(12, UnLockStrengthHeroGuideStepArr);
    add(13, UnLockBattleOrderGuideStepArr);
    for (const int type : kAdvertKinds) add(type, {kAdvertStep});
}

void FuncGuideTip_Module::SetAll(int type, FuncGuideState state) {
    const auto found = moduleData.funcGuideDic.find(type);
    if (found == moduleData.funcGuideDic.end()) return;
    for (FuncGuideVo& step : found->second) step.guideState = state;
}

void FuncGuideTip_Module::UpdateData(int type) {
    SetAll(type, NoGuide);
}

// With step 1002 of kind 1, steps 1001 and 1002 become IsGuided and 1003 becomes NoGuide, that is,
// still to be shown; step 0 closes the whole kind again.
void FuncGuideTip_Module::UpdateData(int type, int step) {
    const auto found = moduleData.funcGuideDic.find(type);
    if (found == moduleData.funcGuideDic.end()) return;
    for (FuncGuideVo& vo : found->second) {
        vo.guideState = step == 0 ? NoOpen : step < vo.configID ? NoGuide : IsGuided;
    }
    // Erasing comes after the loop because it invalidates `found`; the kind is taken from the
    // step, as in 12003 / 1000 = 12.
    if (std::ranges::count(kLastSteps, step) > 0) moduleData.funcGuideDic.erase(step / 1000);
}

void FuncGuideTip_Module::Resume(int type, int reported, const std::function<bool()>& open,
                                 std::initializer_list<int> finishing) {
    if (reported == 0) {
        if (open()) SetAll(type, NoGuide);
        return;
    }
    if (!moduleData.funcGuideDic.contains(type)) return;
    // A kind begun but not finished starts over from its first step: a report of 1001 shows all
    // three again, while 1002 already ends kind 1.
    if (std::ranges::count(finishing, reported) > 0) {
        moduleData.funcGuideDic.erase(type);
    } else {
        SetAll(type, NoGuide);
    }
}

void FuncGuideTip_Module::UpdateDataLogin(const std::vector<int>& steps) {
    if (steps.size() < kLoginEntries) return;
    Resume(1, steps[1], [] { return LevelReached(1); }, {1002, 1003});
    Resume(2, steps[2], [] { return LevelReached(2); }, {2002, 2003});
    Resume(3, steps[3],
           [] {
               const auto heroRoom = LockLevel(3);
               // The room must be past the row's value, whereas LevelReached also accepts the
               // exact level.
               return heroRoom && CGameBattleMgr::GetCurRoomId() > *heroRoom;
           },
           {3003});
    Resume(12, steps[12], [] { return LevelReached(12); }, {12002, 12003});
    Resume(13, steps[13], [] { return true; }, {13001});
}

void FuncGuideTip_Module::UpdateBattleOrderFunGuideData() {
    // Indexing creates the kind again if it was erased, so this guide can be shown once more after
    // it was finished.
    auto& steps = moduleData.funcGuideDic[13];
    steps.clear();
    for (const int step : UnLockBattleOrderGuideStepArr) steps.push_back({step, NoGuide});
}

FuncGuideTip_Module::FuncGuideState FuncGuideTip_Module::GetGuidedStateByStep(int stepId) const {
    // Advert steps are numbered 1, which divides to kind 0, so their state has to be read through
    // the list of their kind.
    const auto found = moduleData.funcGuideDic.find(stepId / 1000);
    if (found == moduleData.funcGuideDic.end()) return NoOpen;
    const auto step = std::ranges::find(found->second, stepId, &FuncGuideVo::configID);
    return step == found->second.end() ? NoOpen : step->guideState;
}

std::vector<FuncGuideTip_Module::FuncGuideVo> FuncGuideTip_Module::GetGuideListByType(
    int type) const {
    const auto found = moduleData.funcGuideDic.find(type);
    return found == moduleData.funcGuideDic.end() ? std::vector<FuncGuideVo>{} : found->second;
}

const FuncGuideTip_Module::FuncGuideVo* FuncGuideTip_Module::GetCurSeverStepVo(int type) const {
    const auto found = moduleData.funcGuideDic.find(type);
    if (found == moduleData.funcGuideDic.end()) return nullptr;
    const auto step = std::ranges::find(found->second, IsGuided, &FuncGuideVo::guideState);
    return step == found->second.end() ? nullptr : &*step;
}
