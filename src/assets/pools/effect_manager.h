#pragma once

#include "assets/pools/parking.h"
#include "engine/tween/tween.h"

/// A battle's pool of effect objects. An object is named after the key it was made from, and must
/// keep that name. Keys that are no longer asked for lose their parked objects step by step.
class EffectManager final : public Object {
public:
    EffectManager();

    /// An active object, offstage, for the caller to place. A new one goes under `parent`, or else
    /// the pool's node; a parked one stays where it was parked. Empty for a missing asset.
    Ref<SceneObject> Get(const std::string& key);
    Ref<SceneObject> Get(const std::string& key, const Ref<SceneObject>& parent);
    /// The key's template, which is looked for only once.
    Ptr<SceneObject> GetClone(const std::string& key);

    /// Parks an object. Twice is harmless.
    void Cache(const Ref<SceneObject>& object);
    void Cache(const Ref<SceneObject>& object, const Ref<SceneObject>& parent);

    /// Stops trimming, and destroys all that is parked here or hangs under the pool's node.
    void ReleaseAll();
    /// Stops trimming only.
    void KillSequence() { seq_update.Kill(); }

    /// The game time at which the key last handed out an object; 0 if it never has, which makes
    /// a key that was only ever parked into look idle since the start.
    float GetLastUseTime(const std::string& key) { return mTimeList[key]; }
    void SetLastUseTime(const std::string& key);

    int perCount = 999;  // the most that one key may have parked
    int stCount = 5;     // what an idle key is trimmed to

private:
    void OnUpdate();
    int IdleCap(std::string_view key) const;

    float checkTime = 0;
    Tween seq_update;
    parking::Queues mEffectList;
    std::map<std::string, Ptr<SceneObject>> mCloneList;
    std::map<std::string, float> mTimeList;  // when each key last handed out an object
};
