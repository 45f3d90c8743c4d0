#pragma once

#include <cstdint>

#include "actions/action.h"
#include "actions/types/colors.h"

/// Actions on how a node looks. Fades and tints change only a node with a colour
/// (`ICCRGBAProtocol`) and run to their end without effect on any other. Their bytes are cut from
/// floats toward zero and keep their low eight bits, so an ease that overshoots wraps around.
namespace ZiDadiva {

class CCFadeIn final : public Copyable<CCFadeIn, CCActionInterval> {
public:
    using Copyable::Copyable;

    void Update(float time) override;
    FiniteAction Reverse() const override;
};

class CCFadeOut final : public Copyable<CCFadeOut, CCActionInterval> {
public:
    using Copyable::Copyable;

    void Update(float time) override;
    FiniteAction Reverse() const override;
};

/// From the opacity at the start. It has no reverse.
class CCFadeTo final : public Copyable<CCFadeTo, CCActionInterval> {
public:
    CCFadeTo(float duration, uint8_t opacity) { InitWithDuration(duration, opacity); }

    using CCActionInterval::InitWithDuration;
    bool InitWithDuration(float duration, uint8_t opacity);
    void StartWithTarget(const Ref<CCNode>& node) override;
    void Update(float time) override;

private:
    uint8_t m_fromOpacity = 0;
    uint8_t m_toOpacity = 0;
};

/// Adds to each channel of the colour at the start.
class CCTintBy final : public Copyable<CCTintBy, CCActionInterval> {
public:
    CCTintBy(float duration, int deltaRed, int deltaGreen, int deltaBlue) {
        InitWithDuration(duration, deltaRed, deltaGreen, deltaBlue);
    }

    using CCActionInterval::InitWithDuration;
    bool InitWithDuration(float duration, int deltaRed, int deltaGreen, int deltaBlue);
    void StartWithTarget(const Ref<CCNode>& node) override;
    void Update(float time) override;
    FiniteAction Reverse() const override;

private:
    int16_t m_deltaB = 0, m_deltaG = 0, m_deltaR = 0;
    int16_t m_fromB = 0, m_fromG = 0, m_fromR = 0;
};

/// It has no reverse.
class CCTintTo final : public Copyable<CCTintTo, CCActionInterval> {
public:
    CCTintTo(float duration, uint8_t red, uint8_t green, uint8_t blue) {
        InitWithDuration(duration, red, green, blue);
    }

    using CCActionInterval::InitWithDuration;
    bool InitWithDuration(float duration, uint8_t red, uint8_t green, uint8_t blue);
    void StartWithTarget(const Ref<CCNode>& node) override;
    void Update(float time) override;

private:
    CCColor3B m_from;
    CCColor3B m_to;
};

/// Hides the node for the first half of each of `times` slices and shows it for the second; its
/// stop gives the node back the visibility it had at the start.
class CCBlink final : public Copyable<CCBlink, CCActionInterval> {
public:
    CCBlink(float duration, uint32_t times) { InitWithDuration(duration, times); }

    using CCActionInterval::InitWithDuration;
    bool InitWithDuration(float duration, uint32_t times);
    void StartWithTarget(const Ref<CCNode>& node) override;
    /// The last step finds the action done and leaves the node to the stop.
    void Update(float time) override;
    void Stop() override;
    FiniteAction Reverse() const override;

private:
    uint32_t m_nTimes = 0;
    bool m_bOriginalState = false;
};

}  // namespace ZiDadiva
