#pragma once

#include <array>

#include "engine/scene/component.h"

class ProgressEvent;
class Text;
class Tween;

/// The account's level bar on the settlement: first as it stood before the battle, then filling
/// level by level with what the battle gave.
class MainFightLv_Panel final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Keeps the experience gained and draws the bar as it was before.
    void UpdateLevel(int addExp);
    void SetLevel(int level);
    void SetExp(int current, int max);
    /// The level and experience before the gain.
    std::array<int, 2> checkLastInBattleLevelExp(int addExp) const;
    /// Appends the fill, one bar for each level gained, to `seqparent` on the real clock; without
    /// one it only measures. Seconds in all.
    float AddExpAnimation(int addexp, const Tween* seqparent);

    float progresstime = 1;  // seconds to fill a whole bar

private:
    void CalculateLastLvlExp();
    static void CirReduceLvl(int& reduceExp, int& reduceLvl, int& exp);

    Ref<Text> Text_Level;
    Ref<ProgressEvent> mProgress;
    int addExp = 0;
};
