/*
 * Leads a player who lacks gold or diamonds to a way of getting them. A gold shortage is turned
 * into a diamond price and offered in a pop-up whose button sends the exchange request. A diamond
 * shortage leads to the shop page when that is open, otherwise to the guide window, or to a pop-up
 * whose actions the caller supplies.
 */
#include "features/main/wallet_guide.h"

#include "base/format.h"
#include "base/parse.h"
#include "base/text.h"
#include "config/data_table_mgr.h"
#include "config/schema/tuning.h"
#include "core/game/game_sprite_mgr.h"
#include "core/game/wallet_enum.h"
#include "features/main/main_panel.h"
#include "features/main/player_module.h"
#include "features/shop/shopping_proxy.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"

REGISTER_CONTROL(WalletGuide_Control);

namespace {

// The id of the global table's row whose first parameter holds the rate, not the rate itself.
constexpr int kGoldPerDiamondRow = 98;
constexpr int kGoldTitle = 400018;
constexpr int kGoldContent = 400027;
constexpr int kTopUpTitle = 400026;
constexpr int kTopUpContent = 400028;
constexpr int kTopUpButton = 400029;
constexpr int kGuideToast = 400055;

}  // namespace

WalletGuide_Control::WalletGuide_Control()
    : CControlBase({NotifyStrings::Mode_CurrencyGuide::Open_Diamond_Guide,
                    NotifyStrings::Mode_CurrencyGuide::Open_Gold_Guide,
                    NotifyStrings::Mode_CurrencyGuide::Open_Buy_Confirm,
                    NotifyStrings::Mode_Shopping::Update_Charge_Tip,
                    NotifyStrings::Mode_Shopping::SetDiamondClick,
                    NotifyStrings::Mode_Shopping::Update_Diamond}) {}

// Rounds up, so that the diamonds bought always cover the gap: at a rate of 100, 250 missing gold
// costs (250 + 99) / 100 = 3, while 200 costs exactly 2.
int WalletGuide_Control::DiamondPrice(uint32_t missing) {
    const auto row =
        DataTableMgr::Instance().GetAllGlobal().Find(&cfg::TGlobal::iID, kGoldPerDiamondRow);
    const int rate = row ? parse::TryInt(row->sParam1).value_or(0) : 0;
    // A missing row, an unreadable number and a rate of zero or less all end here. The price 0
    // tells the pop-up to send nothing, and the division below is never reached with zero.
    if (rate <= 0) return 0;
    return static_cast<int>((missing + static_cast<uint32_t>(rate) - 1) /
                            static_cast<uint32_t>(rate));
}

// Does nothing when the gold suffices; that check also keeps the unsigned subtraction from
// wrapping.
void WalletGuide_Control::PopWindowGoldAtLeast(uint32_t needed) {
    const uint32_t gold = Player_Module::GetModule().Gold();
    if (gold < needed) PopWindowOneToBuyGold(needed - gold);
}

void WalletGuide_Control::PopWindowOneToBuyGold(uint32_t missing) {
    const int price = DiamondPrice(missing);
    // Affects only the colour of the price, green or red. The button sends the request either way,
    // so a refusal has to come from beyond this pop-up.
    const bool afford = Player_Module::GetModule().Diamond() >= static_cast<uint32_t>(price);
    const std::string button =
        Format("{0}{1}</color>", afford ? "<color=#22E60E>  " : "<color=#F20B2F>  ", price);
    // The amount is filled in before the text is unescaped. The button's action holds its own copy
    // of the price, so it requests the amount that was shown when the pop-up opened.
    App_Panel::ShowPopWindowOneUI(
        CommonText(kGoldTitle), text::Unescape(Format(CommonText(kGoldContent), missing)), button,
        /*closebuttonshow=*/true, Delegate<>::Unowned([price] {
            if (price != 0) ShoppingProxy::SendExchangeDiamonReq(price);
        }),
        /*btnWithIcon=*/true, CGameSpriteMgr::GetUICommonCurrency(WalletEnum::Diamond));
}

void WalletGuide_Control::PopWindowOneToBuyGoldForSale(int saleId) {
    const auto& data = ShoppingProxy::GetModule().GetModuleData();
    // The sale's type has to be found first, because the sales are listed by type; an id without a
    // type opens no pop-up.
    const auto type = data.SaleIdToSaleType().find(saleId);
    if (type == data.SaleIdToSaleType().end()) return;
    int cost = 0;
    if (const auto* list = data.SaleList(type->second)) {
        for (const auto& sale : *list) {
            if (sale.iSaleId == saleId) {
                cost = sale.iSaleMoney;
                break;
            }
        }
    }
    PopWindowOneToBuyGold(static_cast<uint32_t>(cost) - Player_Module::GetModule().Gold());
}

// The guide's name serves two purposes: with the shop page open it travels as the body of
// GotoShop, otherwise it is itself the notification sent. Without a lobby nothing happens.
void WalletGuide_Control::OpenGuide(const char* guide) {
    const Ptr<MainPanel_Control> lobby = MainPanel_Control::GetControl();
    if (!lobby) return;
    const MainPanel_Control::PageData* shop =
        MainPanel_Control::GetPageData(MainPanel_Control::kShop);
    if (shop && shop->bIsOpen) {
        CUIFrame::SendNotification(NotifyStrings::MainUI::GotoShop, std::string(guide));
        return;
    }
    // The window is shown before the notification goes out, since the notification tells it which
    // guide to present.
    App_Panel::ShowWindow(WindowID_CurrencyGuide);
    CUIFrame::SendNotification(guide);
}

// The toast appears whichever way OpenGuide went, even when it found no lobby.
void WalletGuide_Control::PopWindowOneToBuyDiamond() {
    OpenGuide(NotifyStrings::Mode_CurrencyGuide::Open_Diamond_Guide);
    FloatTipsManager::Instance().Show(CommonText(kGuideToast));
}

// Unlike the overload without arguments, this opens no guide by itself: what follows a tap is up
// to the two delegates. The button carries plain text, hence no icon and a null sprite.
void WalletGuide_Control::PopWindowOneToBuyDiamond(const Delegate<>& confirm,
                                                   const Delegate<>& close) {
    App_Panel::ShowPopWindowOneUI(CommonText(kTopUpTitle),
                                  text::Unescape(CommonText(kTopUpContent)),
                                  CommonText(kTopUpButton), /*closebuttonshow=*/true, confirm,
                                  /*btnWithIcon=*/false, nullptr, close);
}
