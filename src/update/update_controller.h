#pragma once

#include <cstdint>
#include <string>

#include "base/boot.h"
#include "base/delegate.h"
#include "base/ptr.h"
#include "net/reconnection.h"

namespace ZiDadiva {
class CCNode;
}

/// Runs the update chain between start-up and login: the application package, then the config
/// tables, then the resources, each a request on the login connection that a time-out guards,
/// and at the end the login window. The update window's control starts it.
class UpdateController final : public Object,
                               public RoDurir::IReconnection,
                               public Singleton<UpdateController> {
public:
    static constexpr float kPkgTimeOut = 8;  // s of the action scheduler
    static constexpr float kDataTableTimeOut = 5;
    static constexpr float kResTimeOut = 5;

    static UpdateController& getInstance() { return Instance(); }
    UpdateController();

    void startPkgUpdate();
    void startDataTableUpdate();
    void startResUpdate();
    void gotoLoginStage();

    void registerReconnection();
    void unRegisterReconnection();

    void startPkgUpdateTimer();
    void startDataTableUpdateTimer();
    void startResUpdateTimer();
    void stopPkgUpdateTimer();
    void stopDataTableUpdateTimer();
    void stopResUpdateTimer();

    void onPkgUpdateMsgGot(bool got);
    void onDataTableUpdateMSGot(bool bChange);
    void onResUpdateMsgGot(bool got);
    void onPkgUpdateOver(bool pkgChanged);
    void onDataTableUpdateComplete(bool bChange);
    void onResUpdateOver(bool resourceChanged);
    void onDataTableUpdateStartDownload();

    void onPkgUpdateTimeOutRetry();
    void onDataTableUpdateTimeOutRetry();
    void onResUpdateTimeOutRetry();

    void NotifyReplayStart() override;
    void NotifyConnectSuc() override;
    void NotifyReplayLoginSuc() override;

    bool IsPkgUpdate() const { return isPkgUpdate; }

private:
    void OnTimeOut(void (UpdateController::*retry)());

    Ptr<ZiDadiva::CCNode> pkgUpdateTimer;
    Ptr<ZiDadiva::CCNode> dataTableUpdateTimer;
    Ptr<ZiDadiva::CCNode> resUpdateTimer;
    bool isPkgUpdate = false;
    bool bRegistered = false;
};

/// The build's switches of the chain live in core/env/update_config.h. These are the chain's
/// helpers around the network state handler.
namespace DelegateFun {

/// Remembers the handler's reconnect switch and sets it to `b`, for the wait on the server.
void TempEnableReconnect(bool b);
void RebackEnableReconnect();
bool IsReConnect();
/// Whether the resource tips may show; always.
bool CheckUpdateAble();
void LoginOutPkgUpdate();
void LoginOutResUpdate();
void LoginOutDataTableUpdate();

}  // namespace DelegateFun

/// The entries of the chain's steps: each sets the update window's title and tips, hands the
/// step's manager its callbacks and sends the step's request.
namespace CheckVersion {

void CheckPackageUpdate(const Delegate<void(bool)>& complete, const Delegate<void(bool)>& got);
void CheckDataTableUpdate(const Delegate<void(bool)>& complete, const Delegate<void(bool)>& got,
                          const Delegate<>& startDownload);
void CheckResourceUpdate(const Delegate<void(bool)>& complete, const Delegate<void(bool)>& got,
                         int versionNumber);

}  // namespace CheckVersion
