/*
 * Draws one hero's cell and handles its taps. `OnCreated` looks up the parts of the prefab once,
 * and `UpdateUI` can then run again and again, filling them from `data`, which has to be set first
 * or nothing is drawn. A hero that is not unlocked goes on to `UpdateLocked`, which combines two
 * sources: the shop's sale item for the price, and the hero's `sCondi` rule for what the button
 * says and does. Taps on the rest of the cell end in `OnClicked`.
 */
#include "features/heroes/hero_list/role_list_grid.h"

#include "base/text.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/language/language_manager.h"
#include "core/game/game_sprite_mgr.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/image.h"
#include "features/heroes/hero_list/role_module_panel.h"
#include "features/heroes/role_condi.h"
#include "features/shop/shopping_proxy.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/widgets/common/view_parts.h"

REGISTER_COMPONENT(RoleListGrid);

using namespace view_parts;

namespace {

// Values of a sale item's `iPriceType`. With another type the currency icon keeps the sprite it
// already had.
constexpr int kPriceGold = 3;
constexpr int kPriceGems = 2;
constexpr int kBuyText = 400013;
constexpr float kTipSeconds = 1.5f;

}  // namespace

void RoleListGrid::OnCreated() {
    const Ref<SceneObject> root = Node();
    const Ref<SceneObject> content = root->Find("Content");
    _role = PartOf<Image>(content, "Role");
    _txtName = PartOf<Text>(content, "Name/Text");
    _proficiency = content ? content->Find("Proficiency") : nullptr;
    mPrice = content ? content->Find("Price") : nullptr;
    _currencyIcon = PartOf<Image>(content, "Price/Icon");
    _txtPrice = PartOf<Text>(content, "Price/Price");
    mBtnBuy = root->Find("BtnBuy");
    _btnBuy = PartOf<Button>(root, "BtnBuy");
    _txtBtnBuy = PartOf<Text>(root, "BtnBuy/Text");
    _slider = PartOf<Slider>(_proficiency, "Slider");
    const Ref<SceneObject> slider = _proficiency ? _proficiency->Find("Slider") : nullptr;
    _txtLevel = PartOf<Text>(slider, "Level/Text");
    _txtPercent = PartOf<Text>(slider, "Percent");
    // The mask and the content both open the hero's window; the flag tells `OnClicked` which of
    // them was tapped.
    if (const auto mask = PartOf<Button>(root, "BtnMask"))
        mask->onClick += {this, [this] { OnClicked(false); }};
    if (const auto tap = PartOf<Button>(root, "Content"))
        tap->onClick += {this, [this] { OnClicked(true); }};
}

void RoleListGrid::OnClicked(bool fromContent) {
    Role_Module::Role* role = data.Get();
    if (!role) return;
    // The callback runs before the window opens, so the list has already recorded this hero as its
    // selected one by then.
    if (callback) callback(role);
    RoleModule_Panel::OpenHeroInfo(role, 0);
    if (fromContent) FloatTipsManager::Instance().Destroy();
}

void RoleListGrid::FindSaleData() {
    if (saleLooked) return;
    saleLooked = true;
    const Role_Module::Role* role = data.Get();
    const auto* sales =
        ShoppingProxy::GetModule().GetModuleData().SaleList(GameClient::EN_SALE_TYPE_HERO);
    if (!role || !sales) return;
    const auto found =
        std::ranges::find(*sales, role->Bean()->iID, &GameClient::TSaleItem::iItemId);
    // Stored as a copy, so the cell does not depend on the shop's list staying where it is.
    if (found != sales->end()) saleData = *found;
}

void RoleListGrid::UpdateUI() {
    Role_Module::Role* role = data.Get();
    if (!role) return;
    const auto& bean = role->Bean();
    SetText(_txtName, language::HeroName(bean->sTitle, bean->sName));
    if (_role) _role->SetSprite(CGameSpriteMgr::GetCharUI(bean->sLihui));
    // No hero levels yet: the block stays hidden, at nothing.
    SetText(_txtLevel, "0");
    SetText(_txtPercent, "0 / 0");
    if (_slider) _slider->SetValueSilently(0);
    SetActive(_proficiency, false);
    FindSaleData();
    // An unlocked hero shows neither price nor button, which also hides what an earlier draw
    // showed while it was locked.
    if (role->IsUnlock()) {
        SetActive(mPrice, false);
        SetActive(mBtnBuy, false);
        return;
    }
    UpdateLocked(*role);
}

void RoleListGrid::UpdateLocked(const Role_Module::Role& role) {
    // A price below 1 counts as no price, the same as having no sale item.
    if (saleData && saleData->iSaleMoney >= 1) {
        SetActive(mPrice, true);
        SetActive(mBtnBuy, true);
        if (_currencyIcon && saleData->iPriceType == kPriceGold)
            _currencyIcon->SetSprite(CGameSpriteMgr::GetUICommonCurrency(WalletEnum::Gold));
        if (_currencyIcon && saleData->iPriceType == kPriceGems)
            _currencyIcon->SetSprite(CGameSpriteMgr::GetUICommonCurrency(WalletEnum::Diamond));
        SetText(_txtPrice, std::to_string(saleData->iSaleMoney));
    } else {
        SetActive(mPrice, false);
    }
    if (!_btnBuy) return;
    const int id = role.Bean()->iID;
    // Each redraw adds a handler, so the earlier ones go first; otherwise one tap would act as
    // many times as the cell was drawn.
    _btnBuy->onClick.Clear();
    std::shared_ptr<RoleCondiBase> condi =
        RoleCondiMgr::ParseCondi(id, CDTMgr::SpliteStrToString(role.Bean()->sCondi, '|'));
    // Without a readable rule the hero is simply bought through the shop.
    if (!condi) {
        SetText(_txtBtnBuy, CommonText(kBuyText));
        _btnBuy->onClick += {this, [id] { Role_Module::BuyHero(id); }};
        return;
    }
    // A met condition shows the way alone. An unmet one shows the condition followed by the way,
    // the same words as `GetTipStr`, in smaller type.
    SetText(_txtBtnBuy, condi->CondiJudge() ? condi->GetWay().GetWayStr()
                                            : "<size=20>" + condi->GetCondiStr() +
                                                  condi->GetWay().GetWayStr() + "</size>");
    // Judged again at the tap: the player may have reached the condition meanwhile.
    _btnBuy->onClick +=
        {this, [condi, id] {
             if (condi->CondiJudge()) {
                 condi->GetWay().DoWayAction(id);
             } else {
                 FloatTipsManager::Instance().ShowImmediately(condi->GetTipStr(), {}, kTipSeconds);
             }
         }};
}
