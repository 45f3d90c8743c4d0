/*
 * Stores the calls and the kind of a battle's loading curtain in its module, then opens the
 * window.
 */
#include "ui/frame/windows/battle_loading_module.h"

#include "ui/frame/windows/app_panel.h"

REGISTER_MODULE(BattleLoading_Module);

void BattleLoading_Module::ResetModuleData(Delegate<> loading, Delegate<> end1, Delegate<> end2,
                                           LoadingType kind) {
    // The whole struct is replaced, so no call or kind from an earlier loading is left over.
    moduleData = {.LoadingDo = std::move(loading),
                  .LoadEnd1Do = std::move(end1),
                  .LoadEnd2Do = std::move(end2),
                  .loadingType = kind};
}

void App_Panel::ShowLoading(const Delegate<>& loading, const Delegate<>& end1,
                            const Delegate<>& end2, BattleLoading_Module::LoadingType kind) {
    BattleLoading_Module::GetModule().ResetModuleData(loading, end1, end2, kind);
    ShowWindow(WindowID_BattleLoad);
}
