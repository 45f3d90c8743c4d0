#pragma once

#include <functional>
#include <vector>

#include "base/ptr.h"
#include "net/protocol/activity.h"
#include "ui/frame/mvc/module.h"

class SceneObject;

/// Sign-in: one reward a day over a period that the server sets.
class SignIn_Module final : public FeatureModule<SignIn_Module> {
public:
    struct ModuleData {
        int signDay = 0;                                 // day n is signed when n <= signDay
        std::vector<GameClient::TItemInfo> signInItems;  // day n's reward at n - 1
        int64_t startTime = 0;
        int period = 0;
        bool bGotToday = false;
        int nextDoubleTime = 0;  // from when a doubled claim is offered
        // Today's reward as the views last found it.
        int todayItemType = 0;
        int todayItemID = 0;
        int todayItemCount = 0;
        int todayItemAdCount = 0;
        int cfgID = 0;
    };

    ModuleData& GetModuleData() { return moduleData; }

    static void SendSignActPanelReq();
    /// `callback` runs on the row just signed once the view has been built again; the claim's
    /// toast stands over `toastPlace` where the view gives one.
    static void SendSignActGetReq(bool isAd, std::function<void(const Ref<SceneObject>&)> callback,
                                  const Ref<SceneObject>& toastPlace = nullptr);

    void SignActPanelRsp(const GameClient::TSignActPanelRsp& rsp);
    void SignActGetRsp(const GameClient::TSignActGetRsp& rsp);
    /// Whether today's reward waits.
    bool HasRewardToday() const { return !moduleData.signInItems.empty() && !moduleData.bGotToday; }

    std::function<void(const Ref<SceneObject>&)> signInActCB;
    std::function<void()> showTipCB;
    bool bCorssDayReq = false;  // a view counts down to the day change

private:
    void OnCreate() override;
    /// The toast of a claim: the reward's name, and its count, doubled after an advert.
    void ShowClaimTip(bool isAd, const Ref<SceneObject>& place) const;

    ModuleData moduleData;
};
