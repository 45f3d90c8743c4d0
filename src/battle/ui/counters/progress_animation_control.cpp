/*
 * Turns an experience gain into one tween sequence and reports each step through a callback. The
 * transfer object holds what is shown at the moment, while currentlevel and currentvalue run ahead
 * to the end of the plan as Play builds it. The transfer also counts how far the bar has moved,
 * which lets a new Play take over the unfinished part of the previous one.
 */
#include "battle/ui/counters/progress_animation_control.h"

#include "base/format.h"

// The empty bar after a level-up must not count as a loss, so a new value of 0 leaves changevalue
// alone.
void ProgressAnimationControl::ProgressTransfer::SetCurrentValue(float newValue) {
    if (newValue != 0) changevalue += newValue - value;
    value = newValue;
}

float ProgressAnimationControl::ProgressTransfer::getcurrentmax() const {
    if (!levellist) return -1;
    const auto found = levellist->find(currentlevel);
    return found == levellist->end() ? -1 : found->second * 100;
}

float ProgressAnimationControl::ProgressTransfer::percent() const {
    const float most = getcurrentmax();
    return most > 0 ? value / most : 1;
}

void ProgressAnimationControl::ProgressTransfer::init() {
    islevelup = false;
    isend = true;
    changevalue = 0;
}

void ProgressAnimationControl::ProgressTransfer::init(int level, float newValue) {
    init();
    currentlevel = level;
    value = newValue;
}

std::string ProgressAnimationControl::ProgressTransfer::ToString() const {
    return Format("level:{0} value:{1} percent:{2} islevelup:{3}", currentlevel, value, percent(),
                  islevelup ? "True" : "False");
}

void ProgressAnimationControl::Init(int level, float value, std::map<int, float> levels) {
    // A new start: nothing of an earlier gain is left to show.
    KillSequence();
    levellist = std::move(levels);
    addvalue = currentaddvalue = 0;
    currentlevel = level;
    currentvalue = value;
    mTransfer.levellist = &levellist;
    mTransfer.currentlevel = level;
    mTransfer.SetCurrentValue(value);
    // Must follow SetCurrentValue, which has just counted the starting value as a change; init
    // sets that count back to 0.
    mTransfer.init();
}

float ProgressAnimationControl::MaxOf(int level) const {
    const auto found = levellist.find(level);
    return found == levellist.end() ? -1 : found->second * 100;
}

void ProgressAnimationControl::Report(bool levelUp, bool end) {
    mTransfer.islevelup = levelUp;
    mTransfer.isend = end;
    updatecallback(mTransfer);
}

Tween ProgressAnimationControl::Play(float add) {
    // If the last gain was 100 and the bar moved 30 of it, 70 carries over; adding 0.5 table units
    // then plans 50 + 70 = 120. The carry is already in hundredths, so only the new gain is
    // multiplied.
    addvalue = currentaddvalue = add * 100 + (currentaddvalue - mTransfer.changevalue);
    currentlevel = mTransfer.currentlevel;
    currentvalue = mTransfer.currentvalue();
    mTransfer.changevalue = 0;
    KillSequence();
    seq = tween::Sequence().Target(Ref<Object>(this));

    const Delegate<float()> shown{this, [this] { return mTransfer.currentvalue(); }};
    const auto fill = [this, &shown](float to, float seconds) {
        return tween::Value(shown, to, seconds,
                            {this, [this](float value) { mTransfer.SetCurrentValue(value); }})
            .OnUpdate({this, [this] { Report(false, false); }});
    };
    // Each level from the one this plan stands at, not the one shown, which has not moved yet.
    float most = MaxOf(currentlevel);
    // With a most of 100 at level 1 and 200 at level 2, value 50 and gain 100, the first pass
    // fills to 100 in half of progresstime and leaves 50 for level 2, a quarter of its bar. A
    // level missing from the table gives -1 and ends the loop.
    while (currentlevel < maxLevel && most > 0 && most <= currentvalue + addvalue) {
        currentlevel += 1;
        seq.Append(fill(most, (1 - currentvalue / most) * progresstime));
        seq.Call({this, [this] {
                      mTransfer.levelup();
                      Report(true, false);
                  }});
        // Stored without counting, or the drop from full to empty would cancel the movement
        // already counted and inflate the next carry.
        seq.Call({this, [this] {
                      mTransfer.StoreCurrentValue(0);
                      Report(false, mTransfer.isend);
                  }});
        addvalue -= most - currentvalue;
        currentvalue = 0;
        most = MaxOf(currentlevel);
    }
    if (currentlevel < maxLevel) {
        if (most > 0) {
            const float to = currentvalue + addvalue;
            seq.Append(fill(to, progresstime * (to / most - currentvalue / most)));
            currentvalue = to;
        }
        // Below the highest level the plan closes with isend set, even if the table lacks the
        // level and no last fill was added.
        seq.Call({this, [this] { Report(false, true); }});
    } else {
        seq.Call({this, [this] {
                      mTransfer.changevalue += 1 - mTransfer.currentvalue();
                      mTransfer.StoreCurrentValue(1);
                      Report(false, false);
                  }});
    }
    return seq;
}

void ProgressAnimationControl::KillSequence() {
    seq.Kill();
    seq = {};
}
