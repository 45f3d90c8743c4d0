/*
 * Computes opacity, colour and visibility from the progress that `Update` receives. Fades and
 * tints look the node up as `ICCRGBAProtocol` at each use and skip it if the cast fails. Those
 * that depend on the node's own state read it in `StartWithTarget`, so a run begins from what the
 * node shows then. Updates work from those stored values and not from the last byte written, which
 * keeps rounding from adding up.
 */
#include "actions/kinds/fades.h"

#include <cmath>

#include "actions/node.h"
#include "base/numbers.h"

namespace ZiDadiva {
namespace {

// Also null for a null node, so one test covers a missing target and a node without colour.
ICCRGBAProtocol* Colored(const Ref<CCNode>& node) {
    return dynamic_cast<ICCRGBAProtocol*>(node.Get());
}

// Narrows from an integer, because converting a float outside the byte range directly is undefined
// in C++. 127.5 becomes 127, and 260 becomes 4.
uint8_t ByteOf(float value) {
    return static_cast<uint8_t>(num::ToLong(value));
}

}  // namespace

// Runs from 0 whatever the node's opacity was, so a half-transparent node drops to 0 first.
void CCFadeIn::Update(float time) {
    if (ICCRGBAProtocol* node = Colored(Target())) node->SetOpacity(ByteOf(time * 255));
}

FiniteAction CCFadeIn::Reverse() const {
    return New<CCFadeOut>(Duration);
}

void CCFadeOut::Update(float time) {
    if (ICCRGBAProtocol* node = Colored(Target())) node->SetOpacity(ByteOf((1 - time) * 255));
}

FiniteAction CCFadeOut::Reverse() const {
    return New<CCFadeIn>(Duration);
}

bool CCFadeTo::InitWithDuration(float duration, uint8_t opacity) {
    m_toOpacity = opacity;
    return CCActionInterval::InitWithDuration(duration);
}

void CCFadeTo::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInterval::StartWithTarget(node);
    if (const ICCRGBAProtocol* colored = Colored(node)) m_fromOpacity = colored->Opacity();
}

void CCFadeTo::Update(float time) {
    if (ICCRGBAProtocol* node = Colored(Target())) {
        // The difference is an `int` and may be negative: from 200 to 50 at time 0.5 gives 200 -
        // 75 = 125.
        node->SetOpacity(
            ByteOf(m_fromOpacity + static_cast<float>(m_toOpacity - m_fromOpacity) * time));
    }
}

bool CCTintBy::InitWithDuration(float duration, int deltaRed, int deltaGreen, int deltaBlue) {
    m_deltaR = static_cast<int16_t>(deltaRed);
    m_deltaG = static_cast<int16_t>(deltaGreen);
    m_deltaB = static_cast<int16_t>(deltaBlue);
    return CCActionInterval::InitWithDuration(duration);
}

void CCTintBy::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInterval::StartWithTarget(node);
    if (const ICCRGBAProtocol* colored = Colored(node)) {
        const CCColor3B from = colored->GetColor();
        m_fromR = from.R;
        m_fromG = from.G;
        m_fromB = from.B;
    }
}

void CCTintBy::Update(float time) {
    if (ICCRGBAProtocol* node = Colored(Target())) {
        // Sums are not clamped: 200 with a delta of 100 ends at 300, which is stored as 44.
        node->SetColor({ByteOf(m_fromR + m_deltaR * time), ByteOf(m_fromG + m_deltaG * time),
                        ByteOf(m_fromB + m_deltaB * time)});
    }
}

FiniteAction CCTintBy::Reverse() const {
    return New<CCTintBy>(Duration, -m_deltaR, -m_deltaG, -m_deltaB);
}

bool CCTintTo::InitWithDuration(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    m_to = {red, green, blue};
    return CCActionInterval::InitWithDuration(duration);
}

void CCTintTo::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInterval::StartWithTarget(node);
    if (const ICCRGBAProtocol* colored = Colored(node)) m_from = colored->GetColor();
}

void CCTintTo::Update(float time) {
    const auto channel = [time](uint8_t from, uint8_t to) {
        return ByteOf(from + static_cast<float>(to - from) * time);
    };
    if (ICCRGBAProtocol* node = Colored(Target())) {
        node->SetColor(
            {channel(m_from.R, m_to.R), channel(m_from.G, m_to.G), channel(m_from.B, m_to.B)});
    }
}

bool CCBlink::InitWithDuration(float duration, uint32_t times) {
    m_nTimes = times;
    return CCActionInterval::InitWithDuration(duration);
}

void CCBlink::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInterval::StartWithTarget(node);
    m_bOriginalState = node->Visible();
}

void CCBlink::Update(float time) {
    const Ref<CCNode>& node = Target();
    if (!node || IsDone()) return;
    const float slice = 1.f / static_cast<float>(m_nTimes);
    // With two blinks a slice is 0.5: at time 0.2 the node is hidden, at 0.3 shown, and at 0.6
    // hidden again, as the remainder is 0.1.
    node->SetVisible(std::fmod(time, slice) > slice / 2);
}

// Restores the visibility before the base class stops, while `Target()` still gives the node of
// this run.
void CCBlink::Stop() {
    if (const Ref<CCNode>& node = Target()) node->SetVisible(m_bOriginalState);
    CCActionInterval::Stop();
}

FiniteAction CCBlink::Reverse() const {
    return New<CCBlink>(Duration, m_nTimes);
}

}  // namespace ZiDadiva
