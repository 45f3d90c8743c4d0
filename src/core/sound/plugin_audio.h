#pragma once

#include <string>

#include "base/boot.h"
#include "base/delegate.h"

class AudioClip;
class AudioSource;
class SceneObject;

namespace VuzavErizevo {

enum class KoAudioPlayManagerType { LOOP, ONCE };

/// A request to play an event of a sound bank.
struct WwisePlayBankData {
    Ref<SceneObject> gameObject;  // emits the sound
    std::string wwise_bankName, wwise_eventName, wwise_stateGroup, wwise_state;
    bool isBackGround = false;
    uint32_t iPlayingID = 0;
};

/// Hooks through which a plug-in could take playback over. All are empty unless one does.
struct FramePluginAudioPlayDelegate : Singleton<FramePluginAudioPlayDelegate> {
    using Clip = const Ptr<AudioClip>&;
    using Name = const std::string&;
    using SourceCallback = const Delegate<void(const Ref<AudioSource>&)>&;
    using PlayId = uint32_t;

    Delegate<void(Name)> PreLoadAudioClipFunc;
    Delegate<void(Clip)> StopAudioFuncByClip;
    Delegate<void(Name)> StopAudioFuncByName;
    Delegate<void(Clip, KoAudioPlayManagerType)> PlayAudioClipBackMusicFunc;
    Delegate<PlayId(Clip, KoAudioPlayManagerType, bool, SourceCallback)> PlayAudioClipFunc;
    Delegate<void(Name, KoAudioPlayManagerType)> PlayAssetBackMusicFunc;
    Delegate<PlayId(Name, KoAudioPlayManagerType, bool, SourceCallback)> PlayAssetAudioFunc;
    Delegate<void(const WwisePlayBankData&)> PlayWwiseBankFunc;
    Delegate<void(PlayId)> StopPlayWwiseBankFunc;
};

}  // namespace VuzavErizevo
