#pragma once

#include <string>

#include "base/delegate.h"
#include "engine/scene/component.h"

/// Rewarded adverts: one kept loaded through the channel's SDK, shown on request, and its outcome
/// told to the one caller waiting for it. A reward earned while offline is owed until the next
/// login. Where the channel has no adverts the caller is rewarded at once.
namespace KoAdManager {

enum class LoadState { NotStart = 0, Loading = 1, Loaded = 2 };
enum class AdPlayState { Suc = 0, Fail = 1 };

using Callback = Delegate<void(AdPlayState)>;

/// The callback hears `Suc` or `Fail` exactly once, unless a later request replaces it first.
void ShowAd(Callback callback);
void RequestLoad();
/// After each login: delivers a reward that was earned while offline.
void TryResend();
void SwitchVolume(bool isOn);

// What an advert-capable adapter calls, on the main thread.
void OnLoadSuc(const std::string& adID, const std::string& adType, const std::string& scene);
void OnLoadFail(const std::string& adID, const std::string& adType, const std::string& scene);
void OnShowSuc(const std::string& adID, const std::string& adType, const std::string& scene);
void OnShowFail(const std::string& adID, const std::string& adType, const std::string& scene);
void OnAdClose(const std::string& adID, const std::string& adType, const std::string& scene);
void OnPlayFinish(const std::string& adID, const std::string& adType, const std::string& scene);
void OnAdGetAward(const std::string& adID, const std::string& adType, const std::string& scene);

LoadState AdLoadState();
bool NeedResend();

}  // namespace KoAdManager

/// A layout's catcher of touches on an advert; it does nothing with them.
class GameAdClickHandler final : public Component {};
