/*
 * Keeps one rewarded advert loaded through the channel's SDK and passes its outcome to the one
 * caller stored with it. A request stores its callback, then either shows the loaded advert or
 * starts a load and fails at once. The adapter's events later move the load state, answer the
 * callback and start the next load. Both sides meet only in the state kept for each boot.
 */
#include "login/ads/ko_ad_manager.h"

#include "base/boot.h"
#include "base/format.h"
#include "base/log.h"
#include "config/data_table_mgr.h"
#include "core/env/channel.h"
#include "login/sdk/sdk_manager.h"
#include "net/net_work_mgr.h"
#include "ui/frame/tips/fixed_tips_manager.h"

REGISTER_COMPONENT(GameAdClickHandler);

namespace KoAdManager {
namespace {

constexpr int kNoAdReady = 1700126;

struct State {
    LoadState load = LoadState::NotStart;
    Callback waiting;  // ShowAdCB
    bool needResend = false;
};

State& Ads() {
    return PerBoot<State>();
}

const char* Name(LoadState state) {
    switch (state) {
        case LoadState::Loading: return "Loading";
        case LoadState::Loaded: return "Loaded";
        default: return "NotStart";
    }
}

bool HasAds() {
    return SDKManager::Exists() && SDKManager::Instance().IsChannelHasAd();
}

/// Answers the waiting caller, once.
void Answer(AdPlayState outcome) {
    // The callback leaves the state before it runs, so that one which calls ShowAd again stores a
    // new callback that stays. With none stored nothing happens: after a reward has been answered,
    // the Fail of OnAdClose reaches nobody.
    if (Callback waiting = std::exchange(Ads().waiting, {})) waiting(outcome);
}

void LogCall(const char* name, const std::string& adID, const std::string& adType,
             const std::string& scene) {
    logging::Info("[KoAdManager] {} adID => {} / adType => {} / sAdRewardSecene => {}", name, adID,
                  adType, scene);
}

}  // namespace

LoadState AdLoadState() {
    return Ads().load;
}

bool NeedResend() {
    return Ads().needResend;
}

void ShowAd(Callback callback) {
    if (ChannelState::Instance().s_channel == Channel::eDefault) {
        callback(AdPlayState::Suc);
        return;
    }
    if (!HasAds()) {
        logging::Info("[KoAdManager] ShowAd 当前平台没有广告");
        callback(AdPlayState::Suc);
        return;
    }
    // Stored before the SDK is called, so that an event raised during that call finds it.
    Ads().waiting = std::move(callback);
    if (Ads().load == LoadState::Loaded) {
        SDKManager::Instance().ShowAd();
        return;
    }
    logging::Info("[KoAdManager] ShowAd mCurState  => {}", Name(Ads().load));
    // The caller does not wait for this load: it fails below, and the advert serves a later
    // request.
    RequestLoad();
    if (Ads().waiting) {
        FixedTipsManager::Instance().Show(CommonText(kNoAdReady));
        Answer(AdPlayState::Fail);
    }
}

void RequestLoad() {
    // Only Loading bars a new load. Loaded does not, as the advert just shown is used up.
    // OnPlayFinish, OnAdGetAward and OnAdClose may all ask after one advert, and those that find
    // Loading do nothing.
    if (Ads().load == LoadState::Loading) {
        logging::Info("[KoAdManager] RequestLoad mCurState == LoadState.Loading return");
        return;
    }
    Ads().load = LoadState::Loading;
    logging::Info("[KoAdManager] RequestLoad LoadAd Start");
    if (SDKManager::Exists()) SDKManager::Instance().LoadAd();
}

void TryResend() {
    logging::Info("[KoAdManager] TryResend NeedResend => {}", ToText(Ads().needResend));
    if (!Ads().needResend) return;
    Answer(AdPlayState::Suc);
    Ads().needResend = false;
}

void SwitchVolume(bool isOn) {
    logging::Info("[KoAdManager] SwitchVolume isOn => {}", ToText(isOn));
}

void OnLoadSuc(const std::string& adID, const std::string& adType, const std::string& scene) {
    LogCall("OnLoadSuc", adID, adType, scene);
    Ads().load = LoadState::Loaded;
}

void OnLoadFail(const std::string& adID, const std::string& adType, const std::string& scene) {
    LogCall("OnLoadFail", adID, adType, scene);
    // Falling back to NotStart lets the next RequestLoad through. A failure that comes while an
    // advert is Loaded leaves that advert usable.
    if (Ads().load == LoadState::Loading) Ads().load = LoadState::NotStart;
}

void OnShowSuc(const std::string& adID, const std::string& adType, const std::string& scene) {
    LogCall("OnShowSuc", adID, adType, scene);
}

void OnShowFail(const std::string& adID, const std::string& adType, const std::string& scene) {
    LogCall("OnShowFail", adID, adType, scene);
    RequestLoad();
}

void OnAdClose(const std::string& adID, const std::string& adType, const std::string& scene) {
    LogCall("OnAdClose", adID, adType, scene);
    Answer(AdPlayState::Fail);
    SwitchVolume(true);
    RequestLoad();
}

void OnPlayFinish(const std::string& adID, const std::string& adType, const std::string& scene) {
    LogCall("OnPlayFinish", adID, adType, scene);
    RequestLoad();
}

void OnAdGetAward(const std::string& adID, const std::string& adType, const std::string& scene) {
    LogCall("OnPlayFinishAwardInternal", adID, adType, scene);
    if (NetWorkMgr::IsConnected()) {
        Ads().needResend = false;
        Answer(AdPlayState::Suc);
    } else {
        Ads().needResend = true;
    }
    RequestLoad();
}

}  // namespace KoAdManager
