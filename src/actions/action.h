#pragma once

#include <concepts>

#include "base/ptr.h"

namespace ZiDadiva {

class CCNode;
class CCActionInterval;

/// Changes one node over time: it is started on the node, stepped once a frame, and stopped when
/// it is done. One instance runs on one node at a time; `Copy` makes another.
class CCAction : public Object {
public:
    static constexpr int kInvalidTag = -1;

    /// The same configuration, not started, with copies of any inner actions. Given a `zone` of
    /// the same class, writes that copy into it and returns it; one of another class throws.
    virtual Ptr<CCAction> Copy(CCAction* zone = nullptr) const;

    virtual void StartWithTarget(const Ref<CCNode>& node);
    virtual void Step(float /*dt*/) {}
    /// Applies the state for a time from 0 to 1. An ease may pass one outside that range.
    virtual void Update(float /*time*/) {}
    virtual bool IsDone() const { return true; }
    /// Only an action that finishes is stopped, not one that is removed.
    virtual void Stop() { m_pTarget = nullptr; }

    /// Empty before the start and after the stop.
    const Ref<CCNode>& Target() const { return m_pTarget; }
    void SetTarget(const Ref<CCNode>& node) { m_pTarget = node; }
    const Ref<CCNode>& OriginalTarget() const { return m_pOriginalTarget; }

    int Tag = kInvalidTag;

protected:
    /// Forgets all progress, at a start and in a copy.
    virtual void Rewind() {}

private:
    Ref<CCNode> m_pOriginalTarget;
    Ref<CCNode> m_pTarget;
};

/// Gives `Self` its two ways of copying: `class Jump : public Copyable<Jump, CCActionInterval>`.
template <class Self, class Base>
class Copyable : public Base {
public:
    using Base::Base;

    Ptr<CCAction> Copy(CCAction* zone = nullptr) const override {
        const Ptr<Self> copy = zone ? Ptr<Self>(&dynamic_cast<Self&>(*zone))
                                    : New<Self>(static_cast<const Self&>(*this));
        if (zone) *copy = static_cast<const Self&>(*this);
        static_cast<Copyable&>(*copy).RewindCopy();
        return copy;
    }

private:
    // A copy of an action that lasts is set up again from its duration, so one whose duration
    // was written as zero gets the same smallest duration as a new one.
    void RewindCopy() {
        if constexpr (std::derived_from<Self, CCActionInterval>) {
            Self& self = static_cast<Self&>(*this);
            self.InitWithDuration(self.Duration);
        } else {
            this->Rewind();
        }
    }
};

/// An action that another owns, and that is copied along with its owner.
template <class T>
class Inner : public Ptr<T> {
public:
    Inner() = default;
    template <std::derived_from<T> U>
    Inner(const Ptr<U>& action) : Ptr<T>(action) {}
    Inner(const Inner& other) : Ptr<T>(other.Get() ? other->Copy().template As<T>() : Ptr<T>()) {}
    Inner(Inner&&) noexcept = default;
    Inner& operator=(Inner other) {
        Ptr<T>::operator=(std::move(other));
        return *this;
    }
};

class CCFiniteTimeAction : public Copyable<CCFiniteTimeAction, CCAction> {
public:
    /// A new action that plays this one backwards, or none.
    virtual Ptr<CCFiniteTimeAction> Reverse() const { return nullptr; }

    /// In seconds.
    float Duration = 0;
};

using FiniteAction = Ptr<CCFiniteTimeAction>;

/// An action that lasts. Its first step only starts its clock, so even one of no duration takes
/// two.
class CCActionInterval : public Copyable<CCActionInterval, CCFiniteTimeAction> {
public:
    CCActionInterval() = default;
    explicit CCActionInterval(float duration) { InitWithDuration(duration); }

    /// A duration of zero becomes `CCMacros::kFloatEpsilon`; a negative one is kept. Rewinds.
    virtual bool InitWithDuration(float duration);
    void Step(float dt) override;
    bool IsDone() const override { return m_elapsed >= Duration; }
    /// Throws, unless a class has a reverse of its own.
    FiniteAction Reverse() const override;

    virtual float AmplitudeRate() const { return 0; }
    virtual void SetAmplitudeRate(float) {}

    float Elapsed() const { return m_elapsed; }

protected:
    void Rewind() override;

private:
    bool m_bFirstTick = true;
    float m_elapsed = 0;
};

using IntervalAction = Ptr<CCActionInterval>;

/// The reverse of an action that lasts, for an owner that takes no other kind.
IntervalAction ReverseOf(const IntervalAction& action);

/// An action that happens at once.
class CCActionInstant : public Copyable<CCActionInstant, CCFiniteTimeAction> {
public:
    void Step(float) override { Update(1); }
    FiniteAction Reverse() const override { return Copy().As<CCFiniteTimeAction>(); }
};

}  // namespace ZiDadiva
