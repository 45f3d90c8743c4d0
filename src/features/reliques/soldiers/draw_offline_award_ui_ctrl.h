#pragma once

#include <optional>
#include <string>
#include <vector>

#include "features/reliques/soldiers/award_cells.h"
#include "net/protocol/soldier.h"
#include "ui/frame/windows/panel_base.h"

/// What the player has just collected from the camp, with how long the machine had worked.
class DrawOfflineAwardUICtrl final : public CPanelBase {
public:
    /// What the next opening shows; the camp page sets it first.
    struct Shown {
        std::optional<std::vector<GameClient::TItemInfo>> itemInfos;
        std::string workTimeStr;
    };
    static Shown& Statics();

    void SwitchLanguage() override {}

protected:
    void OnInitialize() override;
    void OnOpen() override;

private:
    AwardCells cells;
};
