/*
 * Draws the camp's collect window from the offline award module's data and keeps it current while
 * it is open. OnOpen draws at once from what the module already holds, then starts a repeating
 * query; a query response comes back as a notification and runs Refresh again. Refresh rebuilds
 * the icons through a pool and ends with RefreshButtons, which picks the collect button or the
 * countdown. The timers repeat until they are unregistered, so OnClose has to remove them. A draw
 * response closes the window.
 */
#include "features/reliques/soldiers/offline_award_ui_ctrl.h"

#include "assets/resource_manager.h"
#include "base/format.h"
#include "base/parse.h"
#include "base/text.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/item_tables.h"
#include "config/schema/tuning.h"
#include "core/game/game_sprite_mgr.h"
#include "core/timing/time_util.h"
#include "core/timing/timer_service.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/reliques/offline_award_module.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/frame/windows/panel_type.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/small_widgets.h"
#include "ui/widgets/common/view_parts.h"

namespace NS = NotifyStrings;

REGISTER_PLAIN_CONTROL(OfflineAward_Control, NS::Mode_OfflineAward::Query_Award_Rsp,
                       NS::Mode_OfflineAward::Draw_Award_Rsp);
REGISTER_COMPONENT(OfflineAwardUICtrl);

using namespace view_parts;

namespace {

constexpr const char* kIconTemplate = "uipanel/offlineAward/OfflineAwardIcon";
constexpr const char* kTimerAwards = "OnTimerAwards";
constexpr const char* kTimerMachine = "OnTimerMachine";
constexpr const char* kTimerGet = "OnTimerGet";

constexpr int kCatchCountText = 1100025;
constexpr int kHoursText = 1100026;
constexpr int kReportText = 1100027;
constexpr int kStatementText = 1100028;
constexpr int kCollectText = 1100030;
constexpr int kMinutesText = 1100034;
constexpr int kSecondsText = 1100035;
constexpr int kCountdownText = 1100036;
constexpr int kRefreshRow = 96;  // seconds between award queries
constexpr int kCapRow = 93;      // seconds that the machine works at most

std::string Unescaped(const std::string& text) {
    return text::TryUnescape(text).value_or(text);
}

// A missing row and a value that is not a whole number both give nullopt, so the caller picks the
// fallback; OnOpen, for one, then registers no query timer.
std::optional<int> GlobalInt(int row) {
    const auto found = DataTableMgr::Instance().GetAllGlobal().Find(&cfg::TGlobal::iID, row);
    return found ? parse::TryInt(found->sParam1) : std::nullopt;
}

int CaughtCount() {
    return static_cast<int>(OfflineAwardModuleProxy::GetModule().GetModuleData().soldiers.size());
}

}  // namespace

// The object's address is part of the key, so two windows alive together keep separate timers.
// Register and Unregister must both build the key here, or a timer could not be found again.
std::string OfflineAwardUICtrl::TimerKey(std::string_view name) const {
    return fmt::format("OfflineAward{}.{}", static_cast<const void*>(this), name);
}

void OfflineAwardUICtrl::OnInitialize() {
    const Ref<SceneObject> root = Node();
    _prefabIcon = ResourceManager::Load<SceneObject>(kIconTemplate);
    _txtCatchCount = PartOf<Text>(root, "Panel/CatchCount/Text");
    _txtTime = PartOf<Text>(root, "Panel/time");
    _txtReport = PartOf<Text>(root, "Panel/report");
    _txtStatement = PartOf<Text>(root, "Panel/Statement");
    _awards = root->Find("Panel/ScrollView/Viewport/Awards");
    _iconPool = root->Find("Panel/IconPool");
    _btnGet = root->Find("Panel/BtnDrawAward");
    _btnCantGet = root->Find("Panel/BtnCantDraw");
    _txtCantGet = PartOf<Text>(_btnCantGet, "Text");
    mDescPopup = PartOf<DescriptionPop_Panel>(root, "Panel/DescPopup");
    SetText(_txtReport, Unescaped(CommonText(kReportText)));
    // Parked icons are hidden by this inactive parent, so Refresh can leave their own active flags
    // alone when it moves them here.
    SetActive(_iconPool, false);
    if (mDescPopup) mDescPopup->Hide();
    SetClicks(root, {"BtnMask", "Panel/BtnClose"},
              {this, [] { App_Panel::CloseWindow(WindowID_OfflineAward); }});
    SetClicks(root, {"Panel/BtnDrawAward"},
              {this, [] {
                   OfflineAwardModuleProxy::SendDrawAwardReq(
                       OfflineAwardModuleProxy::EN_DRAW_OFFLIEN_AWARD_TYPE_NORMAL);
               }});
}

void OfflineAwardUICtrl::OnOpen() {
    Refresh();
    if (const auto period = GlobalInt(kRefreshRow)) {
        Ko::Util::TimerUI::Register(TimerKey(kTimerAwards), 0, static_cast<float>(*period),
                                    {this, [] { OfflineAwardModuleProxy::SendQueryAwardReq(); }},
                                    Ko::Util::TimerUI::kForever);
    }
    Ko::Util::TimerUI::Register(TimerKey(kTimerMachine), 0, 1,
                                {this, &OfflineAwardUICtrl::OnTimerMachine},
                                Ko::Util::TimerUI::kForever);
}

// Unregisters all three by name, whether or not the countdown is running at that moment. The
// callbacks hold this window, so a new repeating timer belongs in this list too.
void OfflineAwardUICtrl::OnClose() {
    for (const char* name : {kTimerAwards, kTimerMachine, kTimerGet})
        Ko::Util::TimerUI::Unregister(TimerKey(name));
}

void OfflineAwardUICtrl::SwitchLanguage() {
    SetText(PartOf<Text>(Node(), "Panel/BtnDrawAward/Text"), CommonText(kCollectText));
    SetText(_txtCantGet, CommonText(kCollectText));
}

void OfflineAwardUICtrl::OnControlNotify(const Notification& notification) {
    if (notification.Name == NS::Mode_OfflineAward::Query_Award_Rsp) {
        Refresh();
    } else if (notification.Name == NS::Mode_OfflineAward::Draw_Award_Rsp) {
        App_Panel::CloseWindow(WindowID_OfflineAward);
    }
}

// Gives a parked icon if there is one, else makes one. The click handler is attached on creation
// alone, so reuse does not stack handlers; it reads the icon's data at the moment of the tap and
// so describes the item that Refresh last put there.
OfflineAwardUICtrl::OfflineAwardIcon& OfflineAwardUICtrl::TakeIcon() {
    if (OfflineAwardIcon* parked = iconCells.Reused()) return *parked;
    OfflineAwardIcon& icon = iconCells.Make();
    if (!_prefabIcon) return icon;
    icon.go = _prefabIcon->Instantiate();
    icon.icon = PartOf<Image>(icon.go, "Icon");
    icon.count = PartOf<Text>(icon.go, "Count");
    const OfflineAwardIcon* self = &icon;  // kept by the pool for as long as the window
    SetClicks(icon.go, {"Button_Desc"}, {this, [this, self] { ShowDescription(*self); }});
    return icon;
}

void OfflineAwardUICtrl::DrawIcon(const OfflineAwardIcon& icon) const {
    if (const auto item = CDTMgr::Instance().DT_Item.GetItemByID(icon.data.iItemId);
        item && icon.icon)
        icon.icon->SetSprite(CGameSpriteMgr::GetItemUI(item->sIcon));
    SetText(icon.count, std::to_string(icon.data.iItemCount));
}

void OfflineAwardUICtrl::ShowDescription(const OfflineAwardIcon& icon) const {
    if (!mDescPopup || !icon.go) return;
    const auto item = CDTMgr::Instance().DT_Item.GetItemByID(icon.data.iItemId);
    // Above the icon's middle by half its height: at its top edge.
    const auto corners = UiRect::Of(icon.go)->WorldCorners();
    const Vec3 at = icon.go->Position();
    // With corners at y 100 and 260 and the middle at 180, the popup is placed at 180 + 80 = 260.
    // An unknown item still opens it, with empty texts.
    mDescPopup->Show(item ? item->sName : std::string(), item ? item->sDec : std::string(),
                     {at.x, at.y + (corners[1].y - corners[0].y) / 2});
}

void OfflineAwardUICtrl::Refresh() {
    // The placed icons go back to the pool first, so the loop below can take the same ones again.
    // The map must be cleared too, as its pointers now refer to parked cells.
    for (auto& [id, icon] : _icons) {
        if (icon->go && _iconPool) icon->go->SetParent(_iconPool, Keep::LocalPose);
        iconCells.Park(icon);
    }
    _icons.clear();
    const auto& awards = OfflineAwardModuleProxy::GetModule().GetModuleData().awards;
    // Absent awards become an empty temporary vector, which the range-for keeps alive until the
    // loop ends.
    for (const GameClient::TItemInfo& info :
         awards ? *awards : std::vector<GameClient::TItemInfo>()) {
        // The subscript adds a null pointer for an id not seen yet, and the reference lets the
        // code below fill that slot. A repeated id finds its icon already placed, and the later
        // entry's data replaces the earlier.
        OfflineAwardIcon*& placed = _icons[info.iItemId];
        if (!placed) {
            placed = &TakeIcon();
            if (placed->go && _awards) {
                placed->go->SetParent(_awards, Keep::LocalPose);
                placed->go->SetLocalScale({1, 1, 1});
                placed->go->SetActive(true);
            }
        }
        placed->data = info;
        DrawIcon(*placed);
    }
    const int caught = CaughtCount();
    SetText(_txtCatchCount,
            Unescaped(Format(CommonText(kCatchCountText), caught,
                             DataTableMgr::Instance().GetAllSoldier_slave().size())));
    SetText(_txtStatement, Unescaped(Format(CommonText(kStatementText), caught)));
    RefreshButtons();
}

void OfflineAwardUICtrl::RefreshButtons() {
    // Ready once less than one second is left: with a draw time of 1000, the clock at 999 leaves 1
    // and still waits, while 1000 leaves 0 and shows the collect button.
    const bool ready =
        OfflineAwardModuleProxy::TimeCanDraw() - TimeUtil::GetLocationTimeStamp() < 1;
    SetActive(_btnGet, ready);
    SetActive(_btnCantGet, !ready);
    if (ready) {
        Ko::Util::TimerUI::Unregister(TimerKey(kTimerGet));
    } else {
        Ko::Util::TimerUI::Register(TimerKey(kTimerGet), 0, 1,
                                    {this, &OfflineAwardUICtrl::OnTimerGet},
                                    Ko::Util::TimerUI::kForever);
    }
}

void OfflineAwardUICtrl::OnTimerGet() {
    const int64_t remaining =
        OfflineAwardModuleProxy::TimeCanDraw() - TimeUtil::GetLocationTimeStamp();
    // The end of the countdown goes through RefreshButtons, which swaps the buttons and
    // unregisters this very timer.
    if (remaining < 1) {
        RefreshButtons();
        return;
    }
    SetText(_txtCantGet,
            Format(Unescaped(CommonText(kCountdownText)), TimeUtil::ConvertSecsToTime(remaining)));
}

void OfflineAwardUICtrl::OnTimerMachine() {
    const TimeSpan elapsed =
        TimeUtil::GetDataTimeByTimestamp(TimeUtil::GetLocationTimeStamp()) -
        TimeUtil::GetDataTimeByTimestamp(OfflineAwardModuleProxy::TimeMachine());
    const int64_t hours = elapsed.WholeSeconds() / 3600;
    std::string shown;
    if (hours >= 1) {
        // From one hour up the display stops at the cap. With a configured 28800 seconds the cap
        // is 8: after 8 h 20 min it shows 8, 0, 0, while 7 h 20 min 5 s shows 7, 20, 5.
        const int cap = GlobalInt(kCapRow).value_or(0) / 3600;
        shown = hours >= cap ? Format(CommonText(kHoursText), cap, 0, 0)
                             : Format(CommonText(kHoursText), elapsed.Hours(), elapsed.Minutes(),
                                      elapsed.Seconds());
    } else if (elapsed.WholeSeconds() >= 60) {
        // From one minute up to an hour: 125 seconds gives 2 and 5.
        shown = Format(CommonText(kMinutesText), elapsed.Minutes(), elapsed.Seconds());
    } else {
        shown = Format(CommonText(kSecondsText), elapsed.Seconds());
    }
    SetText(_txtTime, shown);
}
