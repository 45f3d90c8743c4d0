/*
 * Turns award ids into entries ready to show and lists them in the harvest window.
 * CreateHarvestItem looks an award up in the tables, ResetModuleData stores the finished entries
 * with captions and callbacks, and OnOpen copies copyItem once for each entry. The entries'
 * toggles share one group, and the one turned on writes its description into the common text. The
 * buttons read their callbacks from the module, which must hold the request before the window
 * opens.
 */
#include "ui/frame/popups/harvest_panel.h"

#include "base/text.h"
#include "config/cdt_mgr.h"
#include "config/facades/equipment_tables.h"
#include "config/facades/hero_tables.h"
#include "config/facades/item_tables.h"
#include "config/schema/equipment.h"
#include "config/schema/hero.h"
#include "config/schema/item.h"
#include "core/game/game_sprite_mgr.h"
#include "core/util/game_common_funs.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/text/text.h"
#include "ui/frame/popups/common_dialogs.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"

REGISTER_MODULE(HarvestPanel_Module);
REGISTER_PLAIN_CONTROL(HarvestPanel_Control);
REGISTER_COMPONENT(Harvest_Panel);

namespace {

// Callers pass these numbers as the plain `type` of CreateHarvestItem, so a changed value here
// changes which table their ids are looked up in.
enum AwardType { kItem = 1, kCurrency = 2, kEquip = 3, kSkin = 9 };

constexpr size_t kShortList = 5;  // fewer entries sit lower in the grid
constexpr float kShortListPadding = 70;
constexpr float kLongListPadding = 30;

std::string DescriptionText(const std::string& escaped) {
    return text::TryUnescape(escaped).value_or(escaped);  // a stray backslash shows as it stands
}

}  // namespace

std::optional<HarvestItem> HarvestPanel_Module::CreateHarvestItem(int type, int id, int count) {
    // An empty entry still counts as a value: a caller that tests the optional skips an unknown
    // item but keeps an unknown type, say 5, as an entry without name or icon.
    switch (type) {
        case kItem:
        case kCurrency: {
            const Row<cfg::TItem> row = CDTMgr::Instance().DT_Item.GetItemByID(id);
            if (!row) return std::nullopt;
            // The five values follow the field order of HarvestItem. An sIconback of "3" gives the
            // back "goodsbase03".
            return HarvestItem{row->sName, std::to_string(count),
                               CGameSpriteMgr::GetItemUI(row->sIcon),
                               CGameSpriteMgr::GetItemUI("goodsbase0" + row->sIconback), row->sDec};
        }
        case kEquip: {
            const Row<cfg::TEquip> row = CDTMgr::Instance().DT_Equip.GetItemByID(id);
            if (!row) return std::nullopt;
            return HarvestItem{
                row->sName, std::to_string(count), CGameSpriteMgr::GetEquip(row->iEquipIcon),
                CGameSpriteMgr::GetEquip("BG00" + std::to_string(row->iQuality)), row->sDesc};
        }
        case kSkin: {
            const Row<cfg::TCharacter_Skin> row =
                CDTMgr::Instance().DT_Character_Skin.GetItemByID(id);
            if (!row) return HarvestItem();
            // The count passed in is not used for a skin, which shows "1" on a fixed back.
            return HarvestItem{row->sName, "1", CGameSpriteMgr::GetHeroIcon(row->sIcon),
                               CGameSpriteMgr::GetItemUI("goodsbase05"), row->sSkinIntro};
        }
        default: return HarvestItem();
    }
}

void HarvestPanel_Module::ResetModuleData(std::string title, std::string sure,
                                          std::vector<HarvestItem> items, Delegate<> callback,
                                          Delegate<> closeCallBack) {
    // Matched by position with ModuleData, where the items come last, although they are the third
    // parameter. The two delegates share a type, so swapping them would still compile.
    moduleData = {std::move(title), std::move(sure), std::move(callback), std::move(closeCallBack),
                  std::move(items)};
}

void Harvest_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("title", title)("desc", desc)("btn_ok", btn_ok)("btn_close", btn_close);
    fields("content", content)("backGround", backGround)("copyItem", copyItem);
    fields("toggleGroup", toggleGroup);
}

void Harvest_Panel::OnInitialize() {
    btn_ok->onClick = Delegate<>(this, &Harvest_Panel::OnOk);
    btn_close->onClick = Delegate<>(this, &Harvest_Panel::OnCloseButton);
}

void Harvest_Panel::OnOpen() {
    // Entries of the last opening must go first, or the new ones would line up behind them and the
    // first child selected below would be an old one.
    GameCommonFuns::DestroyChildren(content->Node());
    const HarvestPanel_Module::ModuleData& request =
        HarvestPanel_Module::GetModule().GetModuleData();
    title->SetText(request.title);
    btn_ok->Node()->Require<Text>("Text")->SetText(request.sure);
    // The selection below takes the first child, so it needs at least one entry.
    if (request.items.empty()) return;

    for (const HarvestItem& item : request.items) AddEntry(item);
    // Done after AddEntry has subscribed the handler, so that turning the toggle on also fills in
    // the description and shows the mark.
    content->Node()->Children().front()->Require<Toggle>("Toggle")->SetOn(true);
    Insets padding = content->Padding();
    // Four entries get a top padding of 70, five get 30. The other sides keep their values, as the
    // padding is read, changed and written back.
    padding.top = request.items.size() < kShortList ? kShortListPadding : kLongListPadding;
    content->SetPadding(padding);
}

void Harvest_Panel::AddEntry(const HarvestItem& item) {
    const Ref<SceneObject> entry = copyItem->Instantiate(content->Node());
    entry->Require<Text>("ItemName")->SetText(item.name);
    entry->Require<Text>("Count/Text")->SetText(item.count);
    // Without a back sprite the copy keeps the picture it has from the template.
    if (item.backIcon) entry->GetComponent<Image>()->SetSprite(item.backIcon);
    entry->Require<Image>("Icon")->SetSprite(item.icon);
    entry->SetLocalScale(Vec3::One());
    entry->SetActive(true);

    const Ref<Toggle> toggle = entry->Require<Toggle>("Toggle");
    const Ref<SceneObject> selected = entry->Require("Selected");
    selected->SetActive(false);
    toggle->SetGroup(toggleGroup);
    // The handler keeps its own unescaped text and its own reference to the mark. It must not
    // refer to `item`, because OnClose clears the list that holds it.
    toggle->onValueChanged += {this, [this, selected, text = DescriptionText(item.desc)](bool on) {
                                   if (on) {
                                       desc->SetText(text);
                                       // The new text may need a different height, so the
                                       // background is laid out again at once.
                                       layout::RebuildNow(*backGround);
                                   }
                                   // Runs for both states, so an entry that is turned off hides
                                   // its own mark.
                                   selected->SetActive(on);
                               }};
}

// Only the entries are dropped. OnCloseButton fetches closeCallBack after CloseWindow, so clearing
// the whole request here could lose it.
void Harvest_Panel::OnClose() {
    HarvestPanel_Module::GetModule().GetModuleData().items.clear();
}

// Confirming runs only the request's callback; closeCallBack belongs to the close button.
void Harvest_Panel::OnOk() {
    CloseThenAnswer(WindowID_HarvestWindow,
                    HarvestPanel_Module::GetModule().GetModuleData().callback);
}

void Harvest_Panel::OnCloseButton() {
    App_Panel::CloseWindow(WindowID_HarvestWindow);
    // The field is emptied before the old delegate runs, so a second click does not repeat it, and
    // a new request made inside it keeps its own closeCallBack.
    std::exchange(HarvestPanel_Module::GetModule().GetModuleData().closeCallBack, {})();
}
