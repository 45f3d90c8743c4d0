#pragma once

#include <optional>
#include <vector>

#include "net/protocol/item.h"
#include "ui/frame/windows/panel_base.h"

class CButtonQel;
class Text;

/// Asks, after a login, whether to go back into the battle that the server still holds. Going
/// back resumes it; refusing settles it and shows its awards one tip after another.
class CheckIsInBattle_Panel final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void SwitchLanguage() override;

    /// The settlement's awards, shown 0.1 s later.
    void OnGameOverRsp(const std::vector<GameClient::TDropItem>& list);
    /// Shows the next award, and the one after it half a second later.
    void ShowAwdTips();

protected:
    void OnInitialize() override;

private:
    void OnSure();
    void OnRefuse();

    Ref<Text> Text_Title, Text_Content, Text_Sure, Text_Refuse;
    Ref<CButtonQel> Button_Sure, Button_Refuse;
    size_t AwdTipsIndex = 0;
    std::optional<std::vector<GameClient::TDropItem>> gameOverRsp;
};
