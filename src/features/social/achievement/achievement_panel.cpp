/*
 * Fills the achievement window from the module's records and the config tables: a row for each
 * achievement task, and the level with its experience bar and power. Opening draws both halves;
 * afterwards each of two notices redraws its own half. Rows are recycled through a hidden pool and
 * refilled before they return to the list. Tapping a row leaves its task id in the module's shared
 * data and then opens the details window. The hero's bonus totals are a child panel, shown and
 * hidden inside the same window.
 */
#include "features/social/achievement/achievement_panel.h"

#include <algorithm>
#include <cmath>

#include "assets/resource_manager.h"
#include "base/format.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/task_tables.h"
#include "core/game/game_sprite_mgr.h"
#include "engine/scene/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "features/heroes/role_module.h"
#include "features/main/player_module.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/progress_event.h"

REGISTER_PLAIN_CONTROL(Achievement_Control, NotifyStrings::Mode_Achievement::OnGetAllAchievement,
                       NotifyStrings::Mode_Achievement::OnAchievementExpChanged);
REGISTER_COMPONENT(Achievement_Item);
REGISTER_COMPONENT(AchievementAttribute_Panel);
REGISTER_COMPONENT(Achievement_Panel);

using namespace GameClient;

namespace {

constexpr int kAchievementTasks = 1;
constexpr int kTitleText = 2100001;
constexpr int kAttributesText = 2100002;
constexpr int kTopLevelText = 1900013;
constexpr int kPowerText = 600066;
constexpr char kItemPath[] = "Assets/DynamicAssets/uipanel/Achievement/Achievement_Item.prefab";

// A task counted in thousands: its major step above 1000, the minor one below, which it shows.
constexpr int kThousandsTask = 10008;
// A task whose progress is shown against its last goal.
constexpr int kWholeRunTask = 10001;
constexpr Color kNoGoals{1, 0, 0, 1};

// A percent sign inside the attribute key itself marks a bonus counted in percent; UpdateSelf then
// prints the sign after the total too.
bool IsPercent(const std::string& key) {
    return key.find('%') != std::string::npos;
}

}  // namespace

// The text under Attr_ wins, and the one under Up_ is read only when the first is empty. A key Hp
// is looked up as Attr_Hp, then as Up_Hp.
std::string AchievementAttrName(const std::string& key) {
    DataTableMgr& tables = DataTableMgr::Instance();
    std::string name = tables.getCommonAttrTextBySTID("Attr_" + key);
    return name.empty() ? tables.getCommonAttrTextBySTID("Up_" + key) : name;
}

std::vector<std::pair<std::string, float>> AchievementTotals(
    const std::vector<TProperty>& properties) {
    std::vector<std::pair<std::string, float>> totals;
    for (const TProperty& property : properties) {
        auto total =
            std::ranges::find(totals, property.sPropName, &std::pair<std::string, float>::first);
        // A new key starts at 0 at the end, which keeps the order of first appearance. The
        // iterator is taken from insert because growing the vector invalidates the old one.
        if (total == totals.end()) total = totals.insert(totals.end(), {property.sPropName, 0.f});
        // For ADD and DEL the operation decides the sign, not the value: ADD 5 followed by DEL -3
        // on one key totals 2. Other operations add the value with its own sign.
        switch (property.oper) {
            case E_PROPERTIES_OPER_ADD: total->second += std::abs(property.iPropValue); break;
            case E_PROPERTIES_OPER_DEL: total->second -= std::abs(property.iPropValue); break;
            default: total->second += property.iPropValue; break;
        }
    }
    return totals;
}

// A row.

void Achievement_Item::Describe(Fields& fields) {
    fields("_imgHead", _imgHead)("_tips", _tips)("_textName", _textName);
    fields("_textProgress", _textProgress)("_textFinish", _textFinish);
}

void Achievement_Item::OnCreated() {
    if (const Ref<CButtonQel> button = Node()->GetComponent<CButtonQel>())
        button->onClick = {this, &Achievement_Item::onItemClicked};
}

// Chooses among three looks: no goals or no record, every goal claimed, or still in progress. Rows
// are reused for other tasks, so the last two looks each set the visibility of all three texts.
void Achievement_Item::updateSelfWithTaskCfg(const Row<cfg::TTaskInfo>& bean) {
    _bean = bean;
    Achievement_Module& module = Achievement_Module::GetModule();
    // The lookup builds the records from the tables if there are none yet, so a row can be filled
    // before any progress has come from the server.
    _data = module.GetAchievementDataByTaskID(bean->iID);
    const auto goals = CDTMgr::Instance().DT_TaskDesire.GetDesireListByTaskID(bean->iID);
    _imgHead->SetSprite(CGameSpriteMgr::GetAchievementIcon(Format("AchieveIcon{0}", bean->iID)));
    _textName->SetText(bean->sTaskName);
    _tips->SetActive(false);
    if (goals.empty() || !_data) {
        _textProgress->SetText("0/0");
        _textProgress->SetColor(kNoGoals);
        return;
    }
    if (_data->IsFinish) {
        _textName->Node()->SetActive(false);
        _textProgress->Node()->SetActive(false);
        _textFinish->Node()->SetActive(true);
        return;
    }
    _textName->Node()->SetActive(true);
    _textProgress->Node()->SetActive(true);
    _textFinish->Node()->SetActive(false);
    const int cur = _data->CurrentNum;
    const int need = _data->CurrentNeedNum;
    bool going = cur < need;
    if (bean->iID == kThousandsTask) {
        // Compares the thousands first and shows only what is below them. With a need of 2005, a
        // progress of 1003 is still in an earlier major step and shows 0/5, 2003 shows 3/5, and
        // 2005 or more shows 5/5.
        if (cur < need && cur / 1000 < need / 1000)
            _textProgress->SetText(Format("0/{0}", need % 1000));
        else if (cur < need)
            _textProgress->SetText(Format("{0}/{1}", cur % 1000, need % 1000));
        else
            _textProgress->SetText(Format("{0}/{0}", need % 1000));
    } else if (bean->iID == kWholeRunTask) {
        // The largest count is searched for rather than read from the last row, so the result does
        // not depend on the order of the goals in the table.
        int last = 0;
        for (const Row<cfg::TTaskDesire>& goal : goals) last = std::max(last, goal->iFinishCount);
        _textProgress->SetText(Format("{0}/{1}", cur, last));
        going = cur < last;
    } else {
        _textProgress->SetText(Format("{0}/{1}", cur, need));
    }
    _textProgress->SetColor(going ? colorIng : colorComplete);
    // CurrentNeedNum is the lowest count among the unclaimed goals, so reaching it means that a
    // goal can be claimed. For the whole-run task the colour goes by the last goal but this mark
    // by the next one, so the mark can be on while the text still has the in-progress colour.
    _tips->SetActive(cur >= need);
}

// The task id has to be stored before the window opens, as the id is not passed to ShowWindow. A
// row that was never filled ignores the tap.
void Achievement_Item::onItemClicked() {
    if (!_bean) return;
    Achievement_Module::GetModule().GetModuleData().CurrentClickedTaskID = _bean->iID;
    App_Panel::ShowWindow(WindowID_AchievementDetails);
}

// The attribute totals.

void AchievementAttribute_Panel::Describe(Fields& fields) {
    fields("btnClose", btnClose)("txtTitle", txtTitle)("txtContent", txtContent);
}

void AchievementAttribute_Panel::OnCreated() {
    btnClose->onClick = {this, [this] { Node()->SetActive(false); }};
    SwitchLanguage();
}

void AchievementAttribute_Panel::SwitchLanguage() {
    txtTitle->SetText(CommonText(kAttributesText));
}

void AchievementAttribute_Panel::UpdateSelf() {
    const Role_Module::Role* hero = Role_Module::CurRole();
    // With no current hero, no data or no bonuses the text is left as it was.
    if (!hero || !hero->Data() || hero->Data()->reptAchiProperties.empty()) return;
    std::string lines;
    for (const auto& [key, total] : AchievementTotals(hero->Data()->reptAchiProperties))
        lines +=
            Format(IsPercent(key) ? "{0}+{1}%\n" : "{0}+{1}\n", AchievementAttrName(key), total);
    txtContent->SetText(lines);
}

// The window.

void Achievement_Panel::OnInitialize() {
    _prefabAchievementItem = ResourceManager::LoadAsset<SceneObject>(kItemPath);
    _textTitle = Widget<Text>("Window/Title/Text_Title");
    _btnClose = Widget<CButtonQel>("Window/Title/Close/Button_Close");
    _imgAchievement = Widget<Image>("Window/Property/Image_Achieve");
    _textLevel = Widget<Text>("Window/Property/Img_Level/Text");
    _textExp = Widget<Text>("Window/Property/Text_Exp");
    _progressExp = Widget<ProgressEvent>("Window/Property/Progress_Exp");
    _textFightNum = Widget<Text>("Window/Property/Img_FightNum/Text");
    _btnDetails = Widget<Button>("Window/Property/btn_details");
    _content = Child("Window/ScrollView/Viewport/Content");
    _pool = Child("Window/Pool");
    // Parked rows stay children of this node, so turning it off once hides them all.
    _pool->SetActive(false);
    _attributeDetails = Widget<AchievementAttribute_Panel>("AttributeDetails");
    _attributeDetails->Node()->SetActive(false);
    _btnDetails->onClick += {this, [this] {
                                 _attributeDetails->Node()->SetActive(true);
                                 _attributeDetails->UpdateSelf();
                             }};
    _btnClose->onClick = {this, [] { App_Panel::CloseWindow(WindowID_Achievement); }};
}

void Achievement_Panel::OnOpen() {
    UpdateTaskList();
    UpdateLevel();
}

void Achievement_Panel::OnControlNotify(const Notification& notification) {
    if (notification.Name == NotifyStrings::Mode_Achievement::OnGetAllAchievement)
        UpdateTaskList();
    else if (notification.Name == NotifyStrings::Mode_Achievement::OnAchievementExpChanged)
        UpdateLevel();
}

void Achievement_Panel::SwitchLanguage() {
    for (const Ref<Achievement_Item>& item : _items) item->SwitchLanguage();
    _attributeDetails->SwitchLanguage();
    _textTitle->SetText(CommonText(kTitleText));
    if (const Ref<SceneObject> label = _btnDetails->Node()->Find("Text"))
        label->GetComponent<Text>()->SetText(CommonText(kAttributesText));
}

// Parks every shown row first and then takes rows from the pool, so new ones are instantiated only
// when the list has grown. Going from 8 tasks to 10 reuses 8 rows and makes 2; going back to 8
// leaves 2 parked.
void Achievement_Panel::UpdateTaskList() {
    for (const Ref<Achievement_Item>& item : _items) {
        item->Node()->SetParent(_pool);
        _itemsPoolQueue.push_back(item);
    }
    _items.clear();
    for (const Row<cfg::TTaskInfo>& bean :
         CDTMgr::Instance().DT_TaskInfo.GetItemByType(kAchievementTasks)) {
        Ref<Achievement_Item> item;
        if (!_itemsPoolQueue.empty()) {
            item = _itemsPoolQueue.front();
            _itemsPoolQueue.pop_front();
        } else {
            item = _prefabAchievementItem->Instantiate()->GetComponent<Achievement_Item>();
        }
        item->updateSelfWithTaskCfg(bean);
        item->Node()->SetParent(_content);
        item->Node()->SetLocalScale({1, 1, 1});
        _items.push_back(item);
    }
}

void Achievement_Panel::UpdateLevel() {
    Achievement_Module& module = Achievement_Module::GetModule();
    const Achievement_Module::ModuleData& data = module.GetModuleData();
    // Level 0 means that the experience was never counted. The count gives at least level 1, so
    // the notice it sends passes this check and cannot loop. Without account data it counts from 0
    // experience.
    if (data.CurrentAchievementLevel == 0) {
        const auto& account = Player_Module::GetModule().GetModuleData().AccountInfo;
        const bool known = account && account->stBasic;
        // The module's notice of the level it counted brings this step back.
        module.OnAchievementExpChanged(known ? static_cast<int>(account->stBasic->iAchiExp) : 0);
        return;
    }
    const auto& levels = CDTMgr::Instance().DT_Achievement_Level;
    const auto row = levels.GetItemByID(data.CurrentAchievementLevel);
    const auto next = levels.GetItemByID(data.CurrentAchievementLevel + 1);
    float bar = 1;
    if (next) {
        // Both numbers are within the level: the next row's iExp is the cost of that one step, not
        // a running total. With 150 gained and a step of 200 the text is 150/200 and the bar 0.75.
        const int shown = std::min(data.CurrentAchievementExp, next->iExp);
        _textExp->SetText(Format("{0}/{1}", shown, next->iExp));
        // A step that costs nothing would divide by zero, so it shows as a full bar. At the top
        // level there is no next row, and the bar keeps its initial 1.
        bar = next->iExp > 0 ? static_cast<float>(shown) / static_cast<float>(next->iExp) : 1.f;
    } else {
        _textExp->SetText(CommonText(kTopLevelText));
    }
    _progressExp->SetValue(bar);
    // The experience above needs only the next level's row; the icon, title and power below are
    // left unchanged when the current level has none.
    if (!row) return;
    _imgAchievement->SetSprite(CGameSpriteMgr::GetAchievementIcon(row->sIcon));
    _textLevel->SetText(row->sTitle);
    _textFightNum->SetText(
        Format(CommonText(kPowerText), Achievement_Module::GetHeroAchievementFightNumber()));
}
