/*
 * Collects the makers of the feature modules and, at start-up, runs them in a fixed order before
 * it opens the first window. Each maker has to be handed to RegisterModule before Start is called,
 * since Start goes through the list a single time. Registration checks the name against that list,
 * so a module cannot be added without choosing its place in it.
 */
#include "base/log.h"
#include "core/env/build.h"
#include "core/env/channel.h"
#include "core/env/update_config.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"

namespace {

/// Server messages reach the modules in this order, since each subscribes as it is made.
constexpr std::string_view kModuleOrder[] = {"Achievement_Module",
                                             "BagItem_Module",
                                             "BattleNumFloat_Module",
                                             "BattleOrder_Module",
                                             "BossDialog_Module",
                                             "BuyVit_Module",
                                             "Equip_Module",
                                             "FaultGuide_Module",
                                             "TimeLimitWelfare_Module",
                                             "FuncGuideTip_Module",
                                             "FunctionUnLock_Module",
                                             "GameBattle_Module",
                                             "GMToolProxy",
                                             "ItemTips_Module",
                                             "LimitTime_Module",
                                             "Login_Module",
                                             "MainUIAdTurnTableProxy",
                                             "OfflineAwardModuleProxy",
                                             "Player_Module",
                                             "PlayerHead_Module",
                                             "PopPanelOne_Module",
                                             "RedPoint_Module",
                                             "Relique_Module",
                                             "ReliqueBuy_Module",
                                             "ReliqueChapterOpen_Module",
                                             "ReliqueDetailInfo_Module",
                                             "ReliqueDraw_Module",
                                             "ReliqueSuitAttr_Module",
                                             "ReliqueSuitChange_Module",
                                             "ShoppingProxy",
                                             "SignIn_Module",
                                             "Skin_Module",
                                             "Role_Module",
                                             "RealName_Module",
                                             "Welfare_Module",
                                             "BattleLoading_Module",
                                             "Fund_Module",
                                             "HarvestPanel_Module",
                                             "LevelUp_Module",
                                             "Mail_Module",
                                             "MainPanelModule",
                                             "PopPanel_Module",
                                             "Pop_ItemNotEnough_Module",
                                             "ReleaseStage_Module",
                                             "ShowReward_Module",
                                             "SkillSelect_Module",
                                             "Verify_Module"};

// Kept through PerBoot, while the makers sit in a plain static. A new boot can therefore start
// again with the makers that are already registered.
struct Facade {
    bool started = false;
};

// The map is built at the first call, so RegisterModule can be used while other files' globals are
// still being initialised, in whatever order that happens.
std::map<std::string_view, void (*)()>& ModuleMakers() {
    static std::map<std::string_view, void (*)()> makers;
    return makers;
}

void InitializeModel() {
    logging::Info("【游戏数据生命周期】游戏初始化   >>  整个游戏过程只执行一次");
    // Goes by the list and not by the map, which is sorted by name: Skin_Module is made before
    // Role_Module. A listed name without a maker is skipped.
    for (const std::string_view name : kModuleOrder) {
        if (ModuleMakers().contains(name)) ModuleMakers().at(name)();
    }
}

void InitializeView() {
    if (UpdateConfig::skipAllUpdate()) {
        App_Panel::ShowWindow(WindowID_Login);
    } else {
        App_Panel::ShowWindow(WindowID_DataTableUpdate);
    }
    const Channel channel = ChannelState::Instance().s_channel;
    const bool previewChannel = channel == Channel::eDefault || channel == Channel::China;
    // The GM window comes on top of the one opened above. A dev build opens it on any channel, a
    // preview build just on eDefault or China.
    if (RoDurir::Build::IsDev() || (RoDurir::Build::IsPrevView() && previewChannel)) {
        App_Panel::ShowWindow(WindowID_GM);
    }
}

}  // namespace

bool RegisterModule(const char* name, void (*create)()) {
    // Compares the text of the names, not their addresses. An unknown name throws here, at
    // registration, because InitializeModel would otherwise pass over its maker in silence.
    if (std::ranges::count(kModuleOrder, name) == 0) {
        throw std::logic_error(fmt::format("{} has no place in the start-up order", name));
    }
    // The key is a view of the caller's text, so `name` must live as long as the program, as a
    // string literal does. A second maker for a name is ignored and gives false.
    return ModuleMakers().emplace(name, create).second;
}

void CUIFrame::Start() {
    // The flag is set before the work begins. A call made from within a maker returns at once, and
    // a start that throws is not repeated in the same boot.
    if (std::exchange(PerBoot<Facade>().started, true)) return;
    InitializeModel();
    InitializeView();
}
