#pragma once

#include <optional>
#include <vector>

#include "ui/frame/mvc/module.h"

/// The kinds of the small marker that tells the player something is waiting.
enum class RedPointType {
    SuggestMelt,
    CatchNewSoldier,
    CanGetOfflineAward,
    CanGetOfflineProgressAward,
    OfflineAwardHint,  // derived from CanGetOfflineAward
    CanExploreNormal,
    ShoppingFreeElements,
    HeroCanUpgrade,
};

/// A view that redraws its markers when the state of a kind changes.
class IRedPointListener {
public:
    virtual void OnUpdateRedPoint(RedPointType type) = 0;
    /// The kinds it listens to; none for no kind.
    virtual std::optional<std::vector<RedPointType>> ListRedPoint() const = 0;

protected:
    ~IRedPointListener() = default;
};

/// The state that each feature last reported for its kind of red point, whether the marker shows,
/// and the views to tell of a change.
class RedPoint_Module final : public FeatureModule<RedPoint_Module> {
public:
    /// Any value; none means no red point.
    static void SetRedPoint(RedPointType type, AnyValue state);
    /// Some kinds wait for the player's level as well.
    static bool RedPointState(RedPointType type);
    static AnyValue RedPointData(RedPointType type);

    /// The listener must be an `IRedPointListener`. Each kind holds it once.
    static void RegisterListener(const Ref<Object>& listener);
    static void UnRegisterListener(const Ref<Object>& listener);

    /// Takes the offline award's state, after a login.
    static void InitializeData();
    static bool SetRedPointFilter(RedPointType, const AnyValue&) { return false; }

protected:
    void OnCreate() override;

private:
    static std::optional<bool> PreRedPointState(RedPointType type);
    static bool CheckRedPointState(RedPointType type);

    std::map<RedPointType, AnyValue> s_redPointsState;
    std::map<RedPointType, std::vector<Ref<Object>>> s_listeners;
};
