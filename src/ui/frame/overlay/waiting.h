#pragma once

#include <string>

#include "ui/frame/popups/layouts/pop_layout.h"

namespace RoDurir {

class LoadedAsset;

/// The spinner that shows while the network or a download is awaited. It counts its requests;
/// the first one shows the spinner as a system pop-up, once its template has been loaded ahead,
/// and the last one to end closes it.
class Waiting final : public Item::PopLayout {
public:
    static constexpr float MAX_WAIT = 20;  // the duration that callers pass
    static constexpr char s_assetBundle[] = "prefab/fx/ui/loading_p";
    static constexpr char s_resName[] = "loading_p";

    /// Always a system pop-up.
    Waiting(std::string assetBundle, std::string resName, std::string id, bool mode);

    /// One more request, whose spinner fades in over `delayTime`. Every request ends by itself
    /// after `duration` seconds; the later ones share one timer.
    static void NotifyShow(float delayTime, float duration);
    /// One request less; never below none.
    static void NotifyDispose();
    /// Ends them all, when the spinner is up.
    static void ForceDispose();
    static bool HasWaiting();
    static int ShowCount();

    /// Loads the spinner's template, without which requests are only counted.
    static void PreloadView();
    /// The spinner that is up.
    static Ref<Waiting> Current();

private:
    static void OnLoaded();
};

}  // namespace RoDurir
