/*
 * Lists what the current catch count produces and what the next few catches change, as pooled rows
 * of two texts. Enabling the component rebuilds the whole list from the tables and the module's
 * caught soldiers; disabling it parks the rows. Rebuild walks the catch counts upwards and
 * remembers the last amount of each item, so a later stage can be shown as an increase over the
 * one before. AddRow takes a row from the pool, or makes one, and records it so that ParkAll can
 * return it.
 */
#include "features/reliques/soldiers/production_details.h"

#include <map>

#include "assets/resource_manager.h"
#include "base/format.h"
#include "base/parse.h"
#include "base/text.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/item_tables.h"
#include "config/schema/tuning.h"
#include "engine/ui/text/text.h"
#include "features/main/player_module.h"
#include "features/reliques/offline_award_module.h"
#include "ui/widgets/common/view_parts.h"

REGISTER_COMPONENT(ProductionDetails);

using namespace view_parts;

namespace {

constexpr const char* kRowTemplate = "uipanel/offlineAward/ProductDetailsItem";
constexpr int kBottomText = 1700159;
constexpr int kNowHeaderText = 1100043;
constexpr int kNextHeaderText = 1100044;
constexpr int kRateText = 1100045;
constexpr int kMoreText = 1100046;
constexpr int kNewText = 1700087;
constexpr int kPrivilegeBonusRow = 402;  // percent
constexpr int kNextCatches = 3;
constexpr int kHeaderSize = 34;
constexpr int kLineSize = 24;

const Color color_white{0.7372549f, 0.8862745f, 0.8901961f, 1};
const Color color_yellow{1, 0.7294118f, 0.3137255f, 1};
const Color color_green{0.09411765f, 0.96862745f, 0.61960787f, 1};

// Undoes written escapes here, for both texts of a row, so that callers can append a literal
// backslash-n and get a line break.
void SetLabel(const Ref<Text>& label, const std::string& value, int size, Color color) {
    if (!label) return;
    label->SetText(text::TryUnescape(value).value_or(value));
    label->SetFontSize(static_cast<float>(size));
    label->SetColor(color);
}

}  // namespace

void ProductionDetails::OnEnabled() {
    Rebuild();
}

void ProductionDetails::OnDisabled() {
    ParkAll();
}

// The rows belong to rowCells; _currentItemList merely borrows them, so clearing it destroys
// nothing.
void ProductionDetails::ParkAll() {
    for (ProductionDetailsItem* row : _currentItemList) {
        if (row->go && _pool) row->go->SetParent(_pool, Keep::LocalPose);
        rowCells.Park(row);
    }
    _currentItemList.clear();
}

void ProductionDetails::AddRow(const std::string& first, int firstSize, Color firstColor,
                               const std::string& second, int secondSize, Color secondColor) {
    ProductionDetailsItem* row = rowCells.Reused();
    if (!row) {
        row = &rowCells.Make();
        if (_prefabItem) {
            row->go = _prefabItem->Instantiate();
            row->text1 = PartOf<Text>(row->go, "text1");
            row->text2 = PartOf<Text>(row->go, "text2");
        }
    }
    if (row->go && content) {
        row->go->SetParent(content, Keep::LocalPose);
        row->go->SetLocalScale({1, 1, 1});
        row->go->SetActive(true);
    }
    SetLabel(row->text1, first, firstSize, firstColor);
    SetLabel(row->text2, second, secondSize, secondColor);
    _currentItemList.push_back(row);
}

void ProductionDetails::Rebuild() {
    if (!_inited) {
        _inited = true;
        _prefabItem = ResourceManager::Load<SceneObject>(kRowTemplate);
        _pool = Node()->Find("pool");
        SetActive(_pool, false);
        content = Node()->Find("ScrollView/Viewport/Content");
    }
    SetText(PartOf<Text>(Node(), "bottomBar/text"), CommonText(kBottomText));
    // Reset on each rebuild so that the bonus does not pile up; a bonus of 20 gives 1 + 20 / 100 =
    // 1.2.
    privilegeBuff = 1;
    if (Player_Module::GetModule().bHasMedalPrivilege()) {
        const auto bonus =
            DataTableMgr::Instance().GetAllGlobal().Find(&cfg::TGlobal::iID, kPrivilegeBonusRow);
        if (bonus) privilegeBuff += parse::TryFloat(bonus->sParam1).value_or(0) / 100;
    }
    ParkAll();

    const int total = static_cast<int>(DataTableMgr::Instance().GetAllSoldier_slave().size());
    const int caught =
        static_cast<int>(OfflineAwardModuleProxy::GetModule().GetModuleData().soldiers.size());
    std::map<int, float> amounts;
    const auto& rows = DataTableMgr::Instance().GetAllSoldier_Award();
    // Stage 0 is the present count, stages 1 to 3 the next catches. With 8 caught of 10, the loop
    // covers 8, 9 and 10 and stops at the total; the first count without a row ends it too.
    for (int i = 0; i <= kNextCatches && caught + i <= total; ++i) {
        const auto row = rows.Find(&cfg::TSoldier_Award::iCnt, caught + i);
        if (!row) break;
        if (i == 0) {
            AddRow(Format(CommonText(kNowHeaderText), caught, total), kHeaderSize, color_yellow, {},
                   kLineSize, color_white);
        } else {
            AddRow(Format(CommonText(kNextHeaderText), caught + i), kHeaderSize, color_yellow, {},
                   kLineSize, color_white);
        }
        const std::vector<std::string> entries = text::Split(row->sEfficiency1, '|');
        for (size_t e = 0; e < entries.size(); ++e) {
            // An entry reads interval;item id;count, the interval in seconds. "300;7;20" with a
            // factor of 1.2 gives 5 minutes and an amount of 24. Entries that do not split into
            // three whole numbers are left out.
            const std::vector<std::string> parts = text::Split(entries[e], ';');
            if (parts.size() != 3) continue;
            const auto interval = parse::TryInt(parts[0]);
            const auto id = parse::TryInt(parts[1]);
            const auto count = parse::TryInt(parts[2]);
            if (!interval || !id || !count) continue;
            const float amount = privilegeBuff * static_cast<float>(*count);
            const auto item = CDTMgr::Instance().DT_Item.GetItemByID(*id);
            const std::string name = item ? item->sName : std::string();
            const int minutes = *interval / 60;
            const auto known = amounts.find(*id);
            if (i == 0) {
                // Stored before the test below, so an amount under 1 gets no row yet still serves
                // as the base for later stages.
                amounts[*id] = amount;
                if (amount < 1) continue;
                AddRow(name, kLineSize, color_white, Format(CommonText(kRateText), minutes, amount),
                       kLineSize, color_white);
            } else if (known != amounts.end()) {
                // Both amounts were multiplied by the same factor, so equal counts compare exactly
                // equal. Amounts of 10, 15, 15 and 18 over four stages show 10, then 5 more,
                // nothing, and 3 more.
                if (amount == known->second) continue;
                AddRow(name, kLineSize, color_white,
                       Format(CommonText(kMoreText), amount - known->second), kLineSize,
                       color_green);
                known->second = amount;
            } else {
                amounts[*id] = amount;
                if (amount < 1) continue;
                // A new item that is the stage's last entry gets a line break after it, to part it
                // from the next header; SetLabel turns the two characters into the break.
                const std::string rate =
                    CommonText(kRateText) + (e + 1 == entries.size() ? "\\n" : "");
                AddRow(Format("<color=#FF0000>{0}</color>{1}", CommonText(kNewText), name),
                       kLineSize, color_white, Format(rate, minutes, amount), kLineSize,
                       color_white);
            }
        }
    }
}
