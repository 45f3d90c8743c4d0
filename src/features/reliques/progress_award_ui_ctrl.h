#pragma once

#include "features/reliques/soldiers/award_cells.h"
#include "ui/frame/windows/panel_base.h"

/// The awards of one step of the soldier collection, in their window.
class ProgressAwardUICtrl final : public CPanelBase {
public:
    /// What the next opening shows; whoever opens the window sets it first.
    struct Shown {
        int s_progress = 0;          // the collection step
        bool haveGotReward = false;  // just received, which picks the title
    };
    static Shown& Statics();

    void SwitchLanguage() override {}

protected:
    void OnInitialize() override;
    void OnOpen() override;

private:
    AwardCells cells;
};
