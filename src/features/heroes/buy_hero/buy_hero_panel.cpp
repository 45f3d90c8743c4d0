/*
 * Shows one shop offer for a hero or a skin and sends the purchase when the player agrees. The
 * offer arrives as the body of a notification, whose name decides whether the item id is looked up
 * among the heroes or in the skin table. The offer and its kind are kept as members, and the
 * drawing, the reopening and the buy button read them from there. Both ways of drawing end in the
 * same price line.
 */
#include "features/heroes/buy_hero/buy_hero_panel.h"

#include "config/cdt_mgr.h"
#include "config/facades/character_tables.h"
#include "config/facades/hero_tables.h"
#include "config/language/language_manager.h"
#include "core/game/game_sprite_mgr.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "features/heroes/role_module.h"
#include "features/shop/shopping_proxy.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/frame/windows/panel_type.h"
#include "ui/widgets/common/view_parts.h"

REGISTER_PLAIN_CONTROL(BuyHero_Control, NotifyStrings::Mode_Role::BuyHero,
                       NotifyStrings::Mode_Role::BuySkin);
REGISTER_COMPONENT(BuyHero_Panel);

using namespace view_parts;

namespace {

// Price types of an offer that have a currency icon on the buy button.
constexpr int kPriceGold = 3;
constexpr int kPriceGems = 2;

void CloseBuy() {
    App_Panel::CloseWindow(WindowID_BuyHero);
}

}  // namespace

void BuyHero_Panel::OnInitialize() {
    const Ref<SceneObject> root = Node();
    Widget<Button>("popup/BtnBuy")->onClick += {this, &BuyHero_Panel::OnBuy};
    Widget<Button>("popup/Title/BtnClose")->onClick += {this, [] { CloseBuy(); }};
    _txtName = PartOf<Text>(root, "popup/Title/Text");
    _txtNameInIcon = PartOf<Text>(root, "popup/Content/Name/Text");
    _txtPrice = PartOf<Text>(root, "popup/BtnBuy/Text");
    _role = PartOf<Image>(root, "popup/Content/Role/Image");
    _currency = PartOf<Image>(root, "popup/BtnBuy/Icon");
}

void BuyHero_Panel::OnOpen() {
    // Redraws the kind that came last. With no offer kept, both updates return at once and the
    // widgets stay as they are.
    if (_buyType == BuyType::eBuySkin) {
        UpdateSkinUI();
    } else {
        UpdateRoleUI();
    }
}

void BuyHero_Panel::OnControlNotify(const Notification& notification) {
    CPanelBase::OnControlNotify(notification);
    const bool hero = notification.Name == NotifyStrings::Mode_Role::BuyHero;
    if (!hero && notification.Name != NotifyStrings::Mode_Role::BuySkin) return;
    // Without a sale the window keeps nothing of the last one, and its buy does nothing.
    const auto* offer = notification.Body.If<GameClient::TSaleItem>();
    data = offer ? std::optional(*offer) : std::nullopt;
    // The offer is stored before anything is drawn, because the updates take no argument and read
    // it from the member.
    if (hero) {
        _buyType = BuyType::eBuyHero;
        UpdateRoleUI();
    } else {
        _buyType = BuyType::eBuySkin;
        UpdateSkinUI();
    }
}

void BuyHero_Panel::ShowName(const std::string& name, const Ptr<Sprite>& picture) {
    SetText(_txtName, name);
    SetText(_txtNameInIcon, name);
    if (_role) _role->SetSprite(picture);
}

void BuyHero_Panel::UpdateRoleUI() {
    if (!data) return;
    const auto& roles = Role_Module::GetModule().GetModuleData().roles;
    if (const Role_Module::Role* role = roles.Find(data->iItemId)) {
        const auto& bean = role->Bean();
        ShowName(language::HeroName(bean->sTitle, bean->sName),
                 CGameSpriteMgr::GetCharUI(bean->sIcon));
    }
    UpdatePrice();
}

void BuyHero_Panel::UpdateSkinUI() {
    if (!data) return;
    const auto skin = CDTMgr::Instance().DT_Character_Skin.GetItemByID(data->iItemId);
    // The title of a skin is built from the skin's name and its hero's name, so the name and
    // picture change only when both rows are found.
    const auto hero =
        skin ? CDTMgr::Instance().DT_Character_Char.GetItemByID(skin->iHeroId) : nullptr;
    if (skin && hero)
        ShowName(language::SkinName(skin->sName, hero->sName),
                 CGameSpriteMgr::GetCharUI(skin->sLihui));
    UpdatePrice();
}

// Reads the offer without testing it, so a caller has to make sure that there is one, as both
// updates do by returning early.
void BuyHero_Panel::UpdatePrice() {
    SetText(_txtPrice, std::to_string(data->iSaleMoney));
    if (!_currency) return;
    if (data->iPriceType == kPriceGold)
        _currency->SetSprite(CGameSpriteMgr::GetItemUI("icon_coin"));
    if (data->iPriceType == kPriceGems) _currency->SetSprite(CGameSpriteMgr::GetItemUI("icon_gem"));
}

// The request names the sale, not the item, and asks for one piece. The window closes without
// waiting for the reply.
void BuyHero_Panel::OnBuy() {
    // The shop's reply tells of a shortage; the hero or skin comes by push.
    if (data) ShoppingProxy::SendBuySaleItemtReq(data->iSaleId, 1);
    CloseBuy();
}
