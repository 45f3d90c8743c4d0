#pragma once

#include <optional>

#include "base/delegate.h"
#include "engine/scene/component.h"
#include "features/heroes/shown_role.h"
#include "net/protocol/shop.h"

class Button;
class Image;
class Slider;
class Text;

/// A hero's cell in the hero list: its name and portrait, and for a hero not owned yet its price
/// and the button that buys or earns it, or says what it waits for.
class RoleListGrid final : public Component {
public:
    void OnCreated() override;

    void UpdateUI();

    ShownRole data;
    /// Run on a tap that opens the hero's window, with the cell's hero.
    Delegate<void(Role_Module::Role*)> callback;

private:
    void FindSaleData();
    void UpdateLocked(const Role_Module::Role& role);
    void OnClicked(bool fromContent);

    Ref<Text> _txtPrice, _txtName, _txtLevel, _txtPercent, _txtBtnBuy;
    Ref<Image> _role, _currencyIcon;
    Ref<Slider> _slider;
    Ref<SceneObject> _proficiency, mPrice, mBtnBuy;
    Ref<Button> _btnBuy;
    std::optional<GameClient::TSaleItem> saleData;
    bool saleLooked = false;  // the sale item is looked up once
};
