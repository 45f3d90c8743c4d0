#pragma once

#include <optional>

#include "net/protocol/shop.h"
#include "ui/frame/windows/panel_base.h"

class Image;
class Text;

/// Asks before a hero or a skin is bought with gold or gems: its name, its picture and its price.
/// The opener sends the shop's offer right after opening the window.
class BuyHero_Panel final : public CPanelBase {
public:
    enum class BuyType { eBuyHero = 0, eBuySkin = 1 };

    void OnControlNotify(const Notification& notification) override;
    void SwitchLanguage() override {}

protected:
    void OnInitialize() override;
    void OnOpen() override;

private:
    void UpdateRoleUI();
    void UpdateSkinUI();
    void ShowName(const std::string& name, const Ptr<class Sprite>& picture);
    void UpdatePrice();
    void OnBuy();

    Ref<Text> _txtName, _txtNameInIcon, _txtPrice;
    Ref<Image> _role, _currency;
    // Kept while the window is hidden: a later opening shows it until the next offer comes.
    std::optional<GameClient::TSaleItem> data;
    BuyType _buyType = BuyType::eBuyHero;
};
