#pragma once

#include <deque>
#include <vector>

#include "config/row.h"
#include "ui/frame/mvc/module.h"

namespace QELGameDataConfig {
struct TSystemLock;
}  // namespace QELGameDataConfig

/// The functions that have just opened, in the order they opened, waiting to be presented.
class FunctionUnLock_Module final : public FeatureModule<FunctionUnLock_Module> {
public:
    struct UnLockVo {
        int configID = 0;
        Row<cfg::TSystemLock> Bean;  // null when the table has no such function
    };
    struct ModuleData {
        std::deque<UnLockVo> unLockFunctionList;
    };
    ModuleData& GetModuleData() { return moduleData; }

    /// Queues the functions that a level change from `previous` to `level` opens, and marks
    /// their guides as still to show.
    void CalculateUnLockFunList(int previous, int level);
    /// Queues the function that the second chapter opens, when the table has it.
    void CalculateUnLockRevuzFun();
    void AddData(const std::vector<int>* ids);
    const UnLockVo* GetUnLockInfo() const;
    /// The entry after the first one with `vo`'s id, or null at the end.
    const UnLockVo* GetNextUnLockInfo(const UnLockVo& vo) const;
    /// Takes the first entry off and says which it was.
    void RemoveData();

private:
    ModuleData moduleData;
};
