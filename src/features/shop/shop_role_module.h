#pragma once

#include <optional>
#include <vector>

#include "base/ordered_map.h"
#include "features/heroes/role_module.h"
#include "net/protocol/shop.h"
#include "ui/frame/windows/panel_base.h"

class Button;
class CButtonQel;
class Image;
class Text;
class Toggle;

/// A hero's card in the hero shop: the portrait, the name, and while the hero is locked its
/// price and the way to it.
class ShopRoleGrid final : public Component {
public:
    void OnCreated() override;

    void UpdateUI();
    /// The buy label of a hero that has an obtain rule, again.
    void OnLanguageChange();

    /// The hero as the hero module holds it now, or null.
    Role_Module::Role* Hero() const { return Role_Module::GetRole(roleId); }

    int roleId = 0;
    std::optional<GameClient::TSaleItem> saleData;
    Delegate<> callback;

private:
    void OnClick();
    const GameClient::TSaleItem* FindSale();

    Ref<Image> _role, _currencyIcon;
    Ref<Text> _txtName, _txtPrice, _txtBtnBuy;
    Ref<Button> _btnBuy;
};

/// The hero shop: a card for each hero that the shop sells, and how many of them are owned.
class ShopRoleModuleUICtrl final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void SwitchLanguage() override;

    /// The new card, or null where the hero has one.
    Ref<ShopRoleGrid> AddRole(const Role_Module::Role& role);
    void UpdateUI();
    void UpdateCount();

    const OrderedMap<int, Ref<ShopRoleGrid>>& Grids() const { return _roleGrids; }
    /// The hero of the card clicked last, or null.
    static Role_Module::Role* SelectedRole();
    static void SetSelectedRole(int roleId);

protected:
    void OnInitialize() override;
    void OnOpen() override;

private:
    Ref<CButtonQel> Button_close, btnSort;
    Ref<SceneObject> rolesContent, sorts;
    std::vector<Ref<Toggle>> sortOptions;
    Ref<Text> _txtCount;
    Ptr<SceneObject> _prefabGrid;
    OrderedMap<int, Ref<ShopRoleGrid>> _roleGrids;
};
