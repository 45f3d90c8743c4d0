/*
 * Keeps newly opened functions in a first-in, first-out queue and tells the guide tips about them.
 * The two Calculate methods take ids that DT_SystemLock knows and append them through AddData; a
 * reader looks at the front with GetUnLockInfo and drops it with RemoveData, whose notification
 * carries the id that left.
 */
#include "features/main/function_unlock.h"

#include <algorithm>

#include "config/cdt_mgr.h"
#include "config/facades/task_tables.h"
#include "config/schema/task.h"
#include "features/social/guide/func_guide_tip_module.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"

namespace {

constexpr int kExploreRelique = 1;
constexpr int kProduceContent = 2;
constexpr int kUnLockRevuz = 3;
constexpr int kStrengthHero = 12;
constexpr int kBattleOrder = 13;

}  // namespace

void FunctionUnLock_Module::CalculateUnLockFunList(int previous, int level) {
    const std::vector<int> ids =
        CDTMgr::Instance().DT_SystemLock.GetFuncUnLuckList(previous, level);
    if (ids.empty()) return;
    AddData(&ids);
    FuncGuideTip_Module& guides = FuncGuideTip_Module::GetModule();
    // These three types get a guide update when they are among the ids, while kBattleOrder gets
    // one whenever the level change opened anything.
    for (const int type : {kExploreRelique, kProduceContent, kStrengthHero}) {
        if (std::ranges::find(ids, type) != ids.end()) guides.UpdateData(type);
    }
    guides.UpdateData(kBattleOrder);
}

void FunctionUnLock_Module::CalculateUnLockRevuzFun() {
    if (!CDTMgr::Instance().DT_SystemLock.GetItemByID(kUnLockRevuz)) return;
    const std::vector<int> ids{kUnLockRevuz};
    AddData(&ids);
    FuncGuideTip_Module::GetModule().UpdateData(kUnLockRevuz);
}

void FunctionUnLock_Module::AddData(const std::vector<int>* ids) {
    if (!ids) return;
    for (const int id : *ids)
        moduleData.unLockFunctionList.push_back(
            {.configID = id, .Bean = CDTMgr::Instance().DT_SystemLock.GetItemByID(id)});
}

// The pointer leads into the queue itself, so copy the entry if it is needed after RemoveData.
const FunctionUnLock_Module::UnLockVo* FunctionUnLock_Module::GetUnLockInfo() const {
    const auto& list = moduleData.unLockFunctionList;
    return list.empty() ? nullptr : &list.front();
}

const FunctionUnLock_Module::UnLockVo* FunctionUnLock_Module::GetNextUnLockInfo(
    const UnLockVo& vo) const {
    const auto& list = moduleData.unLockFunctionList;
    const auto found = std::ranges::find(list, vo.configID, &UnLockVo::configID);
    if (found == list.end() || std::next(found) == list.end()) return nullptr;
    return &*std::next(found);
}

void FunctionUnLock_Module::RemoveData() {
    auto& list = moduleData.unLockFunctionList;
    if (list.empty()) return;
    // The id is read before the pop destroys the entry, and sent after it, so a receiver already
    // finds the next entry in front.
    const int id = list.front().configID;
    list.pop_front();
    CUIFrame::SendNotification(NotifyStrings::FunctionUnLock::REMOVE_FUNC, id);
}
