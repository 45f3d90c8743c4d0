#pragma once

#include <map>
#include <string>

#include "base/delegate.h"
#include "engine/tween/tween.h"

/// Plans an experience gain as fills of the bar: up to the level's most, a level-up, an empty bar,
/// the next level, and so on, then the rest. It draws nothing; the HUD's bar hears each step.
/// Values are hundredths of the experience table's.
class ProgressAnimationControl final : public Object {
public:
    /// What the bar shows at one step.
    class ProgressTransfer {
    public:
        float currentvalue() const { return value; }
        /// A change of a non-zero new value counts in `changevalue`.
        void SetCurrentValue(float newValue);
        /// Without counting the change, as the empty bar after a level-up.
        void StoreCurrentValue(float newValue) { value = newValue; }

        /// The most of the level shown; -1 when the table lacks it.
        float getcurrentmax() const;
        /// Of that most; 1 when it is unknown.
        float percent() const;
        void levelup() { ++currentlevel; }
        void clear() { changevalue = 0; }
        void init();
        void init(int level, float newValue);
        std::string ToString() const;

        float changevalue = 0;  // how far the shown value moved since the last `Play`
        int currentlevel = 1;
        bool islevelup = false;
        bool isend = true;
        const std::map<int, float>* levellist = nullptr;

    private:
        float value = 0;
    };

    using UpdateCallback = Delegate<void(const ProgressTransfer&)>;

    /// `levellist` is the experience that each level needs, in table units.
    void Init(int level, float value, std::map<int, float> levellist);
    /// The highest level, at which the bar stays full.
    void SetMaxLevel(int level) { maxLevel = level; }
    /// Plans `add` on from what is shown, carrying what the last gain had still to show. On return
    /// `currentlevel` and `currentvalue` are where the plan ends.
    Tween Play(float add);
    void SetUpdate(UpdateCallback callback) { updatecallback = std::move(callback); }
    void KillSequence();
    void Dispose() { KillSequence(); }

    const ProgressTransfer& Transfer() const { return mTransfer; }

    int currentlevel = 1;
    float currentvalue = 0;
    float progresstime = 1;  // seconds for a full bar

private:
    /// Hundredths, or -1 for a level that the table lacks.
    float MaxOf(int level) const;
    void Report(bool levelUp, bool end);

    std::map<int, float> levellist;
    float addvalue = 0;
    float currentaddvalue = 0;
    int maxLevel = 1;
    ProgressTransfer mTransfer;
    Tween seq;
    UpdateCallback updatecallback;
};
