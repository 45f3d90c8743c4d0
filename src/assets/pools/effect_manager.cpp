/*
 * Reuses effect objects by key and shrinks the stock of keys that have gone unused. Get() takes a
 * parked object or copies the key's template, and stamps the time; Cache() parks the object in the
 * queue of its name. A repeating timer drives OnUpdate(), which compares those stamps with the
 * current time and trims idle queues.
 */
#include "assets/pools/effect_manager.h"

#include "assets/resource_manager.h"
#include "engine/loop/time.h"

namespace {

constexpr float kTimerSeconds = 1.4f;
// Checked on timer ticks, so with both clocks running alike a trim comes on each third tick, about
// 4.2 seconds apart.
constexpr float kLeastSecondsBetweenTrims = 3.1f;
constexpr float kIdleBeforeCap = 190;
constexpr float kIdleBeforeDecline = 200;
constexpr float kIdlePerLostObject = 10;

// This pickup drops by the dozen.
constexpr std::string_view kPlentifulKey = "Assets/DynamicAssets/Resource/Award/3001.prefab";
constexpr int kPlentifulCap = 20;

}  // namespace

EffectManager::EffectManager()
    : seq_update(tween::Every(kTimerSeconds, {this, &EffectManager::OnUpdate})) {}

Ref<SceneObject> EffectManager::Get(const std::string& key) {
    return Get(key, parking::Node());
}

Ref<SceneObject> EffectManager::Get(const std::string& key, const Ref<SceneObject>& parent) {
    Ref<SceneObject> object = parking::TakeOldest(mEffectList, key);
    if (!object) {
        const Ptr<SceneObject> source = GetClone(key);
        if (!source) return nullptr;
        object = source->Instantiate();
        // Cache() and the queues go by this name, so it must equal the key for the object to be
        // found again.
        object->SetName(key);
        object->SetParent(parent);
    }
    SetLastUseTime(key);
    object->SetPosition(parking::kOffstage);
    // A parked object may still carry the scale its last user gave it.
    object->SetLocalScale(Vec3::One());
    object->SetActive(true);
    return object;
}

void EffectManager::SetLastUseTime(const std::string& key) {
    mTimeList[key] = Time::Now();
}

Ptr<SceneObject> EffectManager::GetClone(const std::string& key) {
    const auto [entry, isNew] = mCloneList.try_emplace(key);
    // A failed load leaves an empty entry, so the key is not tried again until ReleaseAll() clears
    // the list.
    if (isNew) entry->second = ResourceManager::LoadAssetAsync<SceneObject>(key).Result();
    return entry->second;
}

void EffectManager::Cache(const Ref<SceneObject>& object) {
    Cache(object, parking::Node());
}

void EffectManager::Cache(const Ref<SceneObject>& object, const Ref<SceneObject>& parent) {
    if (!object) return;
    object->SetParent(parent);
    object->SetActive(false);
    const auto queue = mEffectList.find(object->Name());
    // A second entry for the same object would let two callers receive it.
    if (queue != mEffectList.end() && std::ranges::count(queue->second, object) > 0) return;
    parking::Park(mEffectList, object, perCount);
}

void EffectManager::ReleaseAll() {
    KillSequence();
    parking::DestroyAll(mEffectList);
    for (const Ptr<SceneObject>& child : parking::Node()->Children()) child->Destroy();
    mCloneList.clear();
    mTimeList.clear();
}

void EffectManager::OnUpdate() {
    if (Time::Now() - checkTime <= kLeastSecondsBetweenTrims) return;
    checkTime = Time::Now();
    for (auto& [key, queue] : mEffectList) {
        const float idle = Time::Now() - GetLastUseTime(key);
        if (idle <= kIdleBeforeCap) continue;
        // With a cap of 5, a key idle for 195 seconds keeps 5 objects; at 225 seconds 25 / 10 is
        // cut to 2, which leaves 3; from 250 seconds on none stay.
        const int lost =
            static_cast<int>(std::max(idle - kIdleBeforeDecline, 0.f) / kIdlePerLostObject);
        parking::Trim(queue, std::max(IdleCap(key) - lost, 0));
    }
}

int EffectManager::IdleCap(std::string_view key) const {
    return key == kPlentifulKey ? kPlentifulCap : stCount;
}
