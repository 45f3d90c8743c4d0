/*
 * Bends the progress of an inner action: each update passes the ease's time through the virtual
 * `Curve` and hands the result on. The base curve is the identity, and the concrete eases take
 * theirs from a template argument or from a function given at run time. Rate and period are public
 * fields of intermediate classes, read at each update, so a change shows at the next one. The
 * templates reverse by reversing the inner action and choosing the matching curve or rate.
 */
#pragma once

#include "actions/action.h"
#include "actions/math/ease_math.h"
#include "base/delegate.h"

/// Actions that change the pace of another, but not its duration. An ease keeps its own clock, and
/// only updates the inner action.
namespace ZiDadiva {

class CCActionEase : public Copyable<CCActionEase, CCActionInterval> {
public:
    // `InitWithAction` is not virtual, and a derived class sets its extra value after this
    // constructor, so only the action and its duration are taken here.
    explicit CCActionEase(const IntervalAction& action) : inner(action) { InitWithAction(action); }

    /// Takes the action's duration, which later changes to the action leave alone.
    bool InitWithAction(const IntervalAction& action);

    void StartWithTarget(const Ref<CCNode>& node) override;
    // The result is not clamped: a curve that returns 1.1 drives a `CCMoveBy` of 100 to 110.
    void Update(float time) override { inner->Update(Curve(time)); }
    void Stop() override;
    FiniteAction Reverse() const override;

    const IntervalAction& InnerAction() const { return inner; }

protected:
    virtual float Curve(float time) const { return time; }

private:
    Inner<CCActionInterval> inner;
};

// Holds the rate without using it in a curve: by itself it runs at an even pace, and `RateEase`
// supplies the `Curve` that reads `Rate`.
class CCEaseRateAction : public Copyable<CCEaseRateAction, CCActionEase> {
public:
    CCEaseRateAction(const IntervalAction& action, float rate) : Copyable(action), Rate(rate) {}

    bool InitWithAction(const IntervalAction& action, float rate);

    FiniteAction Reverse() const override;

    float Rate;
};

class CCEaseElastic : public Copyable<CCEaseElastic, CCActionEase> {
public:
    static constexpr float kDefaultPeriod = 0.3f;

    explicit CCEaseElastic(const IntervalAction& action, float period = kDefaultPeriod)
        : Copyable(action), Period(period) {}

    bool InitWithAction(const IntervalAction& action, float period = kDefaultPeriod);

    // Null means that there is no reverse, so a caller has to test for it. `ElasticEase` overrides
    // this with the paired curve.
    FiniteAction Reverse() const override { return nullptr; }

    float Period;
};

class CCEaseCustom final : public Copyable<CCEaseCustom, CCActionEase> {
public:
    CCEaseCustom(const IntervalAction& action, const Delegate<float(float)>& easeFunc)
        : Copyable(action), EaseFunc(easeFunc) {}

    bool InitWithAction(const IntervalAction& action, const Delegate<float(float)>& easeFunc);
    FiniteAction Reverse() const override;

    /// Updating without one throws.
    Delegate<float(float)> EaseFunc;

private:
    float Curve(float time) const override;
};

/// An ease along `Forward`, whose reverse runs along `Backward`.
template <auto Forward, auto Backward>
class FixedEase final : public Copyable<FixedEase<Forward, Backward>, CCActionEase> {
public:
    using Copyable<FixedEase, CCActionEase>::Copyable;

    // Exchanges the template arguments, so a reversed `CCEaseBackIn` is a `CCEaseBackOut`, and
    // reversing that gives the first type again. The in-out eases pass one curve as both arguments
    // and keep their type.
    FiniteAction Reverse() const override {
        return New<FixedEase<Backward, Forward>>(ReverseOf(this->InnerAction()));
    }

private:
    float Curve(float time) const override { return Forward(time); }
};

// As `FixedEase`, for curves that also take a period. The reverse keeps the period and exchanges
// the curves.
template <auto Forward, auto Backward>
class ElasticEase final : public Copyable<ElasticEase<Forward, Backward>, CCEaseElastic> {
public:
    using Copyable<ElasticEase, CCEaseElastic>::Copyable;

    FiniteAction Reverse() const override {
        return New<ElasticEase<Backward, Forward>>(ReverseOf(this->InnerAction()), this->Period);
    }

private:
    float Curve(float time) const override { return Forward(time, this->Period); }
};

/// Unless the curve is symmetric, the reverse has the reciprocal rate.
template <auto Power, bool Symmetric>
class RateEase final : public Copyable<RateEase<Power, Symmetric>, CCEaseRateAction> {
public:
    using Copyable<RateEase, CCEaseRateAction>::Copyable;

    // The curve stays the same and only the rate changes. A `CCEaseIn` with rate 2 reverses to one
    // with 0.5, and back to 2 if reversed again, while `CCEaseInOut` keeps 2.
    FiniteAction Reverse() const override {
        return New<RateEase>(ReverseOf(this->InnerAction()),
                             Symmetric ? this->Rate : 1 / this->Rate);
    }

private:
    float Curve(float time) const override { return Power(time, this->Rate); }
};

using CCEaseBackIn = FixedEase<CCEaseMath::BackIn, CCEaseMath::BackOut>;
using CCEaseBackOut = FixedEase<CCEaseMath::BackOut, CCEaseMath::BackIn>;
using CCEaseBackInOut = FixedEase<CCEaseMath::BackInOut, CCEaseMath::BackInOut>;
using CCEaseBounceIn = FixedEase<CCEaseMath::BounceIn, CCEaseMath::BounceOut>;
using CCEaseBounceOut = FixedEase<CCEaseMath::BounceOut, CCEaseMath::BounceIn>;
using CCEaseBounceInOut = FixedEase<CCEaseMath::BounceInOut, CCEaseMath::BounceInOut>;
using CCEaseCubicIn = FixedEase<CCEaseMath::CubicIn, CCEaseMath::CubicOut>;
using CCEaseCubicOut = FixedEase<CCEaseMath::CubicOut, CCEaseMath::CubicIn>;
using CCEaseExponentialIn = FixedEase<CCEaseMath::ExponentialIn, CCEaseMath::ExponentialOut>;
using CCEaseExponentialOut = FixedEase<CCEaseMath::ExponentialOut, CCEaseMath::ExponentialIn>;
using CCEaseExponentialInOut =
    FixedEase<CCEaseMath::ExponentialInOut, CCEaseMath::ExponentialInOut>;
using CCEaseSineIn = FixedEase<CCEaseMath::SineIn, CCEaseMath::SineOut>;
using CCEaseSineOut = FixedEase<CCEaseMath::SineOut, CCEaseMath::SineIn>;
using CCEaseSineInOut = FixedEase<CCEaseMath::SineInOut, CCEaseMath::SineInOut>;
using CCEaseElasticIn = ElasticEase<CCEaseMath::ElasticIn, CCEaseMath::ElasticOut>;
using CCEaseElasticOut = ElasticEase<CCEaseMath::ElasticOut, CCEaseMath::ElasticIn>;
using CCEaseElasticInOut = ElasticEase<CCEaseMath::ElasticInOut, CCEaseMath::ElasticInOut>;
using CCEaseIn = RateEase<CCEaseMath::PowerIn, false>;
using CCEaseOut = RateEase<CCEaseMath::PowerOut, false>;
using CCEaseInOut = RateEase<CCEaseMath::PowerInOut, true>;

}  // namespace ZiDadiva
