#pragma once

#include <string>

#include "actions/action.h"
#include "base/delegate.h"

/// Actions on values that are not a node's own.
namespace ZiDadiva {

/// What a node offers that takes named values from `CCActionTween`.
class ICCActionTweenDelegate {
public:
    virtual ~ICCActionTweenDelegate() = default;

    virtual void UpdateTweenAction(float value, const std::string& key) = 0;
};

/// Hands a named value from `from` to `to` to its callback, or else to the node when that takes
/// tweened values. With a callback it needs no node.
class CCActionTween final : public Copyable<CCActionTween, CCActionInterval> {
public:
    using Callback = Delegate<void(float, const std::string&)>;

    CCActionTween(float duration, std::string key, float from, float to,
                  const Callback& tweenAction = {})
        : _tweenAction(tweenAction) {
        InitWithDuration(duration, std::move(key), from, to);
    }

    using CCActionInterval::InitWithDuration;
    bool InitWithDuration(float duration, std::string key, float from, float to);
    void StartWithTarget(const Ref<CCNode>& node) override;
    void Update(float time) override;
    FiniteAction Reverse() const override;

private:
    float m_fDelta = 0;
    float m_fFrom = 0;
    float m_fTo = 0;
    std::string m_strKey;
    Callback _tweenAction;
};

/// Keeps the percentage that a progress bar would go to, and changes nothing for its duration.
/// It has no reverse.
class CCProgressTo final : public Copyable<CCProgressTo, CCActionInterval> {
public:
    CCProgressTo(float duration, float percent) { InitWithDuration(duration, percent); }

    using CCActionInterval::InitWithDuration;
    bool InitWithDuration(float duration, float percent);

    float To() const { return m_fTo; }

private:
    float m_fTo = 0;
};

/// The same from one percentage to another.
class CCProgressFromTo final : public Copyable<CCProgressFromTo, CCActionInterval> {
public:
    CCProgressFromTo(float duration, float fromPercentage, float toPercentage) {
        InitWithDuration(duration, fromPercentage, toPercentage);
    }

    using CCActionInterval::InitWithDuration;
    bool InitWithDuration(float duration, float fromPercentage, float toPercentage);
    FiniteAction Reverse() const override;

    float From() const { return m_fFrom; }
    float To() const { return m_fTo; }

private:
    float m_fFrom = 0;
    float m_fTo = 0;
};

}  // namespace ZiDadiva
