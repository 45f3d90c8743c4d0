/*
 * Shows the monster archive: a grid of selectable icons, a filter list and a detail pane for the
 * selected monster. OnInitialize builds the filters and one icon per table row, and OnOpen then
 * selects the first filter and the first monster. After that the toggles drive the page: a
 * filter's change redraws its label and shows or hides icons, an icon's change runs Refresh over
 * the grid and ShowDetail for the icon switched on. Icons and product cells come from pools that
 * own them, while the collections here hold plain pointers. Whether a monster is caught is asked
 * of the offline award module at each draw, not stored.
 */
#include "features/reliques/soldiers/soldier_archive_ui_ctrl.h"

#include <cmath>

#include "assets/resource_manager.h"
#include "base/format.h"
#include "base/parse.h"
#include "base/text.h"
#include "battle/entity/attributes/hero_attribute.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/item_tables.h"
#include "config/facades/soldier_tables.h"
#include "core/game/game_sprite_mgr.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/text/text.h"
#include "features/reliques/offline_award_module.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/frame/windows/panel_type.h"
#include "ui/widgets/common/view_parts.h"

REGISTER_PLAIN_CONTROL(SoldierArchive_Control);
REGISTER_COMPONENT(SoldierArchiveUICtrl);

using namespace view_parts;

namespace {

constexpr const char* kIconTemplate = "uipanel/offlineAward/SoldierIcon";
constexpr const char* kProductTemplate = "uipanel/offlineAward/SoldierProduct";
constexpr const char* kSortTemplate = "uipanel/offlineAward/Sort";
constexpr int kAllText = 1100011;
constexpr int kNotCaughtText = 1100013;
constexpr int kCaughtText = 1100012;
constexpr int kCatchCountText = 1100006;
constexpr int kTitleText = 1100009;
constexpr int kGoText = 1100021;
constexpr int kWayText = 1100015;
constexpr int kSuggestText = 1100019;
constexpr int kSecondsText = 1100016;
constexpr int kMinutesText = 1100017;
constexpr int kHoursText = 1100014;
constexpr int kDaysText = 1100018;

/// The frame of each `iFrame`; any other has none.
constexpr const char* kFrames[] = {"bg_icon_gray_160", "bg_icon_blue_160", "bg_icon_orange_160",
                                   "bg_icon_purple_160"};

// An index outside the table gives an empty name; Refresh relies on this when it passes -1 for a
// monster without a row.
const char* FrameOf(int frame) {
    return frame >= 0 && frame < static_cast<int>(std::size(kFrames)) ? kFrames[frame] : "";
}

/// A monster not yet caught shows only its dark outline, as its cage does.
constexpr Color kUncaughtTint = Color::Hex(0x2b3048);

}  // namespace

void SoldierArchiveUICtrl::OnInitialize() {
    const Ref<SceneObject> root = Node();
    _prefabIcon = ResourceManager::Load<SceneObject>(kIconTemplate);
    _prefabProduct = ResourceManager::Load<SceneObject>(kProductTemplate);
    _prefabSort = ResourceManager::Load<SceneObject>(kSortTemplate);
    _archiveDetail = root->Find("Background/Detail");
    SetActive(_archiveDetail, true);
    _archiveLock = _archiveDetail ? _archiveDetail->Find("Lock") : nullptr;
    _archiveUnlock = _archiveDetail ? _archiveDetail->Find("Unlock") : nullptr;
    _archiveDesc = PartOf<Text>(_archiveDetail, "Desc");
    _archiveName = PartOf<Text>(_archiveDetail, "Name");
    _archiveLockWay = PartOf<Text>(_archiveLock, "Way");
    _txtFighting = PartOf<Text>(_archiveLock, "BtnGo/Suggest");
    _productsPool = _archiveUnlock ? _archiveUnlock->Find("ProductsPool") : nullptr;
    // Products parked under this inactive node disappear without a change to their own active
    // flag.
    SetActive(_productsPool, false);
    _productsParent = _archiveUnlock ? _archiveUnlock->Find("Products") : nullptr;
    _sortsParent = root->Find("Background/Sort/Options");
    _archiveTxtCatchCount = PartOf<Text>(root, "Background/CatchCount");
    _iconPool = root->Find("IconPool");
    _iconsParent = root->Find("Background/ScrollView/Viewport/Content");
    _iconsGroup = _iconsParent ? _iconsParent->GetComponent<ToggleGroup>() : nullptr;

    SetClicks(root, {"Background/Mask", "Background/BtnClose"},
              {this, [] { App_Panel::CloseWindow(WindowID_OfflineAwardArchive); }});
    SetClicks(_archiveLock, {"BtnGo"},
              {this, [] {
                   App_Panel::CloseWindow(WindowID_OfflineAwardArchive);
                   CUIFrame::SendNotification(NotifyStrings::MainUI::BattleType);
               }});
    SetClicks(root, {"Background/Sort"}, {this, [this] {
                                              if (!_sortsParent) return;
                                              SetActive(_sortsParent, !_sortsParent->ActiveSelf());
                                              layout::RebuildNow(*_sortsParent);
                                          }});

    // The unfiltered entry must be added first: OnOpen selects the front of _sorts, so that
    // opening the page shows the whole grid.
    AddSort(kAllText, [this] { Filter([](int) { return true; }); });
    AddSort(kNotCaughtText, [this] {
        Filter([](int id) { return !OfflineAwardModuleProxy::IsSoldierCatched(id); });
    });
    AddSort(kCaughtText, [this] {
        Filter([](int id) { return OfflineAwardModuleProxy::IsSoldierCatched(id); });
    });

    std::vector<int> ids;
    for (const auto& row : DataTableMgr::Instance().GetAllSoldier_slave()) ids.push_back(row->iID);
    // The first row in table order is the monster whose detail OnOpen shows.
    if (!ids.empty()) _initSoldierId = ids.front();
    BuildIcons(ids);
}

void SoldierArchiveUICtrl::AddSort(int textId, std::function<void()> filter) {
    // Each Sort is a separate heap object, so the pointer captured by its toggle handler stays
    // valid while _sorts grows.
    auto& sort = *_sorts.emplace_back(std::make_unique<Sort>());
    // The filter is moved into the callback, which outlives this call; after filtering, the
    // callback also folds the option list away.
    sort.callback = [this, filter = std::move(filter)] {
        filter();
        SetActive(_sortsParent, false);
    };
    sort.text = CommonText(textId);
    // Without the template or its parent, the entry stays in _sorts with no toggle, which OnOpen
    // and DrawSort both test for.
    if (!_prefabSort || !_sortsParent) return;
    sort.go = _prefabSort->Instantiate();
    sort.go->SetParent(_sortsParent, Keep::LocalPose);
    sort.go->SetLocalScale({1, 1, 1});
    sort.go->SetActive(true);
    sort.toggle = sort.go->GetComponent<Toggle>();
    sort.txtWay = PartOf<Text>(sort.go, "Text");
    sort.line = sort.go->Find("Line");
    sort.imgBackground = sort.go->Find("background");
    SetActive(sort.imgBackground, false);
    if (sort.toggle) {
        sort.toggle->SetGroup(_sortsParent->GetComponent<ToggleGroup>());
        Sort* self = &sort;  // owned by `_sorts` for as long as the window
        // Handles the toggle going off as well as the one coming on: both need their label
        // redrawn, but the filter runs just for the one that is now on.
        sort.toggle->onValueChanged += {this, [this, self](bool on) {
                                            DrawSort(*self);
                                            if (on) self->callback();
                                        }};
    }
    DrawSort(sort);
}

void SoldierArchiveUICtrl::DrawSort(const Sort& sort) {
    const bool on = sort.toggle && sort.toggle->IsOn();
    SetActive(sort.imgBackground, on);
    SetText(sort.txtWay,
            "<color=" + (on ? sort.textOn : sort.textOff) + ">" + sort.text + "</color>");
}

void SoldierArchiveUICtrl::BuildIcons(const std::vector<int>& ids) {
    // The old map is taken aside so that _icons can be filled anew. The clear is needed because a
    // moved-from map is valid but its contents are unspecified.
    std::map<int, Icon*> previous = std::move(_icons);
    _icons.clear();
    for (auto& [id, icon] : previous) {
        // A parked icon leaves the toggle group, so it takes no part in the group's selection
        // until it is placed again.
        if (icon->toggle) icon->toggle->SetGroup(nullptr);
        if (icon->go && _iconPool) icon->go->SetParent(_iconPool, Keep::LocalPose);
        iconCells.Park(icon);
    }
    for (const int id : ids) {
        Icon& icon = TakeIcon(id);
        icon.soldierId = id;
        if (icon.icon)
            icon.icon->SetSprite(CGameSpriteMgr::GetOfflineAwardUI(fmt::format("soldier_{}", id)));
        if (icon.go && _iconsParent) {
            icon.go->SetParent(_iconsParent, Keep::LocalPose);
            icon.go->SetLocalPosition({0, 0, 0});
            icon.go->SetLocalScale({1, 1, 1});
            icon.go->SetActive(true);
        }
        if (icon.toggle) icon.toggle->SetGroup(_iconsGroup);
        _icons[id] = &icon;
    }
    Refresh();
}

// The id does not steer the choice: a parked icon may have stood for another monster, so
// BuildIcons sets its soldierId, sprite and parent afresh. The toggle handler is attached on
// creation alone and reads soldierId when it fires, so a reused icon opens the monster it now
// stands for.
SoldierArchiveUICtrl::Icon& SoldierArchiveUICtrl::TakeIcon(int id) {
    (void)id;
    if (Icon* parked = iconCells.Reused()) return *parked;
    Icon& icon = iconCells.Make();
    if (!_prefabIcon) return icon;
    icon.go = _prefabIcon->Instantiate();
    icon.toggle = icon.go->GetComponent<Toggle>();
    icon.icon = PartOf<Image>(icon.go, "Icon");
    icon.imgBackground = icon.go->GetComponent<Image>();
    icon.select = PartOf<Image>(icon.go, "Select");
    if (icon.toggle) {
        Icon* self = &icon;  // kept by the pool for as long as the window
        icon.toggle->onValueChanged += {this, [this, self](bool on) {
                                            // Runs for on and off alike, so the selection mark
                                            // leaves the old icon as well as reaching the new one.
                                            Refresh();
                                            if (on) ShowDetail(self->soldierId);
                                        }};
    }
    return icon;
}

void SoldierArchiveUICtrl::OnOpen() {
    // The handler reports a change of value, so a toggle still on from an earlier opening is
    // served by calling its work directly; otherwise switching it on leads to the same work
    // through the handler. The first icon below is split in the same way.
    if (!_sorts.empty() && _sorts.front()->toggle) {
        if (_sorts.front()->toggle->IsOn()) {
            _sorts.front()->callback();
        } else {
            _sorts.front()->toggle->SetOn(true);
        }
    }
    for (const auto& sort : _sorts) DrawSort(*sort);
    if (const auto first = _icons.find(_initSoldierId);
        first != _icons.end() && first->second->toggle) {
        if (first->second->toggle->IsOn()) {
            ShowDetail(_initSoldierId);
        } else {
            first->second->toggle->SetOn(true);
        }
    }
    // Catches may have changed since the page was last open, and the branches above need not have
    // run, so the count and tints are brought up to date here.
    Refresh();
}

void SoldierArchiveUICtrl::SwitchLanguage() {
    SetText(PartOf<Text>(Node(), "Background/Title"), CommonText(kTitleText));
    SetText(PartOf<Text>(_archiveLock, "BtnGo/Text"), CommonText(kGoText));
}

void SoldierArchiveUICtrl::Filter(const std::function<bool(int)>& shows) {
    // Hides icons by their active flag and keeps them in _icons, so a later filter can bring them
    // back. The detail pane stays as it was.
    for (auto& [id, icon] : _icons) SetActive(icon->go, shows(id));
}

void SoldierArchiveUICtrl::Refresh() {
    const auto& slaves = DataTableMgr::Instance().GetAllSoldier_slave();
    SetText(_archiveTxtCatchCount,
            Format(CommonText(kCatchCountText),
                   OfflineAwardModuleProxy::GetModule().GetModuleData().soldiers.size(),
                   slaves.size()));
    for (auto& [id, icon] : _icons) {
        const auto row = OfflineAwardModuleProxy::GetSoldierBean(id);
        if (icon->imgBackground)
            icon->imgBackground->SetSprite(
                CGameSpriteMgr::GetItemUI(FrameOf(row ? row->iFrame : -1)));
        if (icon->select) SetActive(icon->select->Node(), icon->toggle && icon->toggle->IsOn());
        if (icon->icon)
            icon->icon->SetColor(OfflineAwardModuleProxy::IsSoldierCatched(id) ? Color::White()
                                                                               : kUncaughtTint);
    }
}

void SoldierArchiveUICtrl::ShowDetail(int id) {
    const auto row = OfflineAwardModuleProxy::GetSoldierBean(id);
    // An id without a row leaves the whole pane as it is, since nothing has been changed yet.
    if (!row) return;
    SetText(_archiveName, row->sName);
    SetText(_archiveDesc, row->sDesc);
    const bool caught = OfflineAwardModuleProxy::IsSoldierCatched(id);
    SetActive(_archiveUnlock, caught);
    SetActive(_archiveLock, !caught);
    // Parked before the caught test, so that turning from a caught monster to an uncaught one
    // leaves no old products behind.
    for (Product* product : _products) {
        if (product->go && _productsPool) product->go->SetParent(_productsPool, Keep::LocalPose);
        productCells.Park(product);
    }
    _products.clear();
    if (!caught) {
        SetText(_archiveLockWay, CommonText(kWayText) + row->sBirthPlace);
        SetText(_txtFighting,
                CommonText(kSuggestText) + std::to_string(Fighting::CalFightingChar(row->iID)));
        return;
    }
    for (const std::string& entry : text::Split(row->sEfficiency, '|')) {
        Product* product = productCells.Reused();
        // A cell's child parts are looked up once, when it is made, and stay with it for reuse.
        if (!product) {
            product = &productCells.Make();
            if (_prefabProduct) {
                product->go = _prefabProduct->Instantiate();
                product->imgQuality = product->go->GetComponent<Image>();
                product->imgIcon = PartOf<Image>(product->go, "Icon");
                product->imgItem = PartOf<Image>(product->go, "Icon/Item");
                product->txtEfficiency = PartOf<Text>(product->go, "Text");
            }
        }
        // DrawProduct parses this text, so it must be set first.
        product->data = entry;
        if (product->go && _productsParent) {
            product->go->SetParent(_productsParent, Keep::LocalPose);
            product->go->SetLocalScale({1, 1, 1});
            product->go->SetActive(true);
        }
        DrawProduct(*product);
        _products.push_back(product);
    }
}

void SoldierArchiveUICtrl::DrawProduct(Product& product) {
    // An entry reads interval;item id;count, the interval in seconds.
    const std::vector<std::string> parts = text::Split(product.data, ';');
    if (parts.size() != 3) return;
    const auto interval = parse::TryInt(parts[0]);
    const auto id = parse::TryInt(parts[1]);
    const auto count = parse::TryInt(parts[2]);
    if (!interval || !id || !count) return;
    // Picks the largest unit that fits at least once, with days as the default: 45 stays 45
    // seconds, 300 becomes 5 minutes, 7200 becomes 2 hours and 172800 becomes 2 days.
    int unit = kDaysText;
    float value = static_cast<float>(*interval) / 86400;
    if (*interval <= 59) {
        unit = kSecondsText;
        value = static_cast<float>(*interval);
    } else if (*interval < 3600) {
        unit = kMinutesText;
        value = static_cast<float>(*interval) / 60;
    } else if (*interval < 86400) {
        unit = kHoursText;
        value = static_cast<float>(*interval) / 3600;
    }
    // A value of one is left out of the text: 7200 seconds passes "2", while 3600 passes an empty
    // string.
    const int whole = static_cast<int>(std::floor(value));
    SetText(product.txtEfficiency,
            Format(CommonText(unit), *count, whole == 1 ? std::string() : std::to_string(whole)));
    const auto item = CDTMgr::Instance().DT_Item.GetItemByID(*id);
    if (item && product.imgItem) product.imgItem->SetSprite(CGameSpriteMgr::GetItemUI(item->sIcon));
}
