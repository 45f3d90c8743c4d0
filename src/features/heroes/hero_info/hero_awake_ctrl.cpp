/*
 * Runs the hero training page: the present and next level, what the next step gives and costs, and
 * the paid or free reset. `OnOpen` remembers the hero's id, and `UpdateUI` draws the page from the
 * tables and the hero's data, with a separate path for a hero not yet unlocked. Drawing also
 * stores the step's cost and the seconds to the next free reset, which the button handlers rely on
 * later. The handlers check and send requests but do not change the hero themselves. The rule,
 * reward and reset pages are child nodes that this page initialises and opens.
 */
#include "features/heroes/hero_info/hero_awake_ctrl.h"

#include <algorithm>

#include "base/format.h"
#include "base/parse.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/goods_tables.h"
#include "config/facades/item_tables.h"
#include "config/schema/hero.h"
#include "config/schema/task.h"
#include "config/schema/tuning.h"
#include "core/game/game_sprite_mgr.h"
#include "core/timing/time_util.h"
#include "core/util/common_function.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "features/heroes/bag_item_module.h"
#include "features/heroes/equip/equip_fight_up_ctrl.h"
#include "features/heroes/hero_info/role_info_panel.h"
#include "features/main/player_module.h"
#include "features/main/wallet_guide.h"
#include "features/social/guide/func_guide_tip_items.h"
#include "features/social/guide/func_guide_tip_module.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/panel_type.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/view_parts.h"
#include "ui/widgets/effects/text_effects.h"

REGISTER_COMPONENT(HeroAwakeCtrl);
REGISTER_COMPONENT(HeroRuleCtrl);
REGISTER_COMPONENT(HeroAwakeRewardCtrl);
REGISTER_COMPONENT(HeroResetCtrl);

using namespace view_parts;

namespace {

constexpr int kTrainingLockRow = 12;  // of the system locks
constexpr int kStarMarginRow = 311;   // of the global rows: how far training may pass the level
constexpr int kRefundRow = 24;        // percent of the materials that a reset gives back
constexpr int kStrengthHeroGuide = 12;

// Texts.
constexpr int kMaxLevel = 600053, kNextLevel = 1700202, kReset = 1700203, kTrain = 1700204;
constexpr int kRewards = 1700253, kBreak = 1700209, kLockedTip = 1700243, kTraining = 1700197;
constexpr int kRecruitFirst = 1700246, kNothingToReset = 1700247, kPastLevel = 1700248;
constexpr int kShortTip = 1700263, kResetTitle = 1700205, kResetContent = 1700206;
constexpr int kRuleTitle = 1700239, kRuleContent = 1700240, kRewardContent = 1700254;
constexpr int kOk = 1700006, kCancel = 200002;

// The slots take the property's name, the symbol and the value, as `UpdateProperties` passes them.
constexpr char kPropertyFormat[] = "{0} <color=#1F9D2A>{1} {2}</color>";
constexpr char kShort[] = "<color=red>";
constexpr char kEnough[] = "<color=33DB77>";
constexpr char kEnoughLocked[] = "<color=#34E061>";
constexpr char kEnd[] = "</color>";

// Expects the caption in a child named "Text"; a missing button is passed over.
void SetLabel(const Ref<CButtonQel>& button, const std::string& value) {
    if (button) SetText(PartOf<Text>(button->Node(), "Text"), value);
}

// Finds a button and attaches its action in one step. The result is null when the path has no
// button, so callers test it before use.
Ref<CButtonQel> Button(const Ref<SceneObject>& root, std::string_view path, Delegate<> action) {
    const Ref<CButtonQel> button = PartOf<CButtonQel>(root, path);
    if (button) button->onClick = std::move(action);
    return button;
}

std::string MaxLevelText() {
    // The text is formatted with an empty argument, so a placeholder in it leaves nothing behind.
    return Format(CommonText(kMaxLevel), "");
}

/// The player level from which heroes train, when the lock row says so.
std::optional<int> TrainingLevel() {
    // No row means no level gate at all, which is why callers test the optional before comparing
    // levels.
    const auto lock =
        DataTableMgr::Instance().GetAllSystemLock().Find(&cfg::TSystemLock::iID, kTrainingLockRow);
    return lock ? std::optional(lock->iLvl) : std::nullopt;
}

std::string GlobalParam(int id) {
    // A missing row gives an empty string, which the star margin's caller turns into 0.
    const auto row = DataTableMgr::Instance().GetAllGlobal().Find(&cfg::TGlobal::iID, id);
    return row ? row->sParam1 : std::string();
}

int PlayerLevel() {
    return Player_Module::GetModule().nLevel();
}

/// The steps of a guide that are still to be shown, and whether step `index` is one.
bool GuideStepWaits(int type, size_t index) {
    const auto steps = FuncGuideTip_Module::GetModule().GetGuideListByType(type);
    // The size test covers indices 0 to 2; a larger `index` would need a wider one.
    return steps.size() > 2 && steps[index].guideState == FuncGuideTip_Module::NoGuide;
}

}  // namespace

// ---- The rules and the rewards ----

HeroRuleCtrl::HeroRuleCtrl() : HeroTextPageCtrl(kRuleTitle, kRuleContent) {}
HeroAwakeRewardCtrl::HeroAwakeRewardCtrl() : HeroTextPageCtrl(kRewards, kRewardContent) {}

// Shared by the rule and the reward page, which differ only in the text ids given to the
// constructor. The close and the confirm button both just hide the page.
void HeroTextPageCtrl::OnInit() {
    const Ref<SceneObject> root = Node();
    Button(root, "Content/btnClose", {this, &HeroTextPageCtrl::Hide});
    const Ref<CButtonQel> sure = Button(root, "Content/btnSure", {this, &HeroTextPageCtrl::Hide});
    txtSure = sure ? PartOf<Text>(sure->Node(), "fg/Text") : Ref<Text>{};
    txtTitle = PartOf<Text>(root, "Content/txtTitle");
    txtContent = PartOf<Text>(root, "Content/ScrollView/Viewport/Content/txtContent");
}

// The texts are written at each opening, so the page does not depend on an earlier language call.
void HeroTextPageCtrl::OnOpen() {
    Node()->SetActive(true);
    SwitchLanguage();
}

void HeroTextPageCtrl::SwitchLanguage() {
    SetText(txtTitle, CommonText(titleText));
    SetText(txtContent, CommonText(contentText));
    SetText(txtSure, CommonText(kOk));
}

void HeroTextPageCtrl::Hide() {
    Node()->SetActive(false);
}

// ---- The reset's question ----

void HeroResetCtrl::Describe(Fields& fields) {
    fields("txtTitle", txtTitle)("txtContent", txtContent)("btnReset", btnReset)(
        "btnCancel", btnCancel)("txtReset", txtReset)("txtCancel", txtCancel)("txtCost", txtCost);
}

void HeroResetCtrl::OnInit() {
    if (btnReset) {
        // The callback runs before the page hides. It stays stored afterwards until the next
        // `InitSelf` replaces it.
        btnReset->onClick = {this, [this] {
                                 if (mOkcallback) mOkcallback();
                                 Hide();
                             }};
    }
    if (btnCancel) btnCancel->onClick = {this, &HeroResetCtrl::Hide};
}

void HeroResetCtrl::SwitchLanguage() {
    SetText(txtReset, CommonText(kReset));
    SetText(txtCancel, CommonText(kCancel));
}

// Opens the question with everything it needs for one use. A cost of 0 means a free reset and
// hides the price; otherwise the price is red when the player has too few diamonds. The colour is
// information only, as the confirm button is not blocked here.
void HeroResetCtrl::InitSelf(const std::string& title, const std::string& content, int cost,
                             Delegate<> okcallback) {
    Node()->SetActive(true);
    SwitchLanguage();
    SetText(txtTitle, title);
    SetText(txtContent, content);
    // The price is hidden through the parent of its text, so whatever else stands in that row goes
    // with it.
    const Ref<SceneObject> row = txtCost ? txtCost->Node()->Parent() : Ref<SceneObject>{};
    SetActive(row, cost != 0);
    if (cost != 0) {
        // The cast matches the unsigned diamond count, so the cost must not be negative: it would
        // turn into a huge number and always look too dear.
        const bool tooFew = Player_Module::GetModule().Diamond() < static_cast<uint32_t>(cost);
        SetText(txtCost, (tooFew ? "<color=red>" : "<color=green>") + std::to_string(cost) + kEnd);
    }
    mOkcallback = std::move(okcallback);
}

void HeroResetCtrl::Hide() {
    Node()->SetActive(false);
}

// ---- The training page ----

void HeroAwakeCtrl::Describe(Fields& fields) {
    fields("prefabProperty", _prefabPorperty);
}

void HeroAwakeCtrl::OnInit() {
    InitializeUI();
}

// Looks the parts up by path. "Content" is demanded, while most other parts may be null and are
// tested where they are used.
void HeroAwakeCtrl::InitializeUI() {
    const Ref<SceneObject> root = Node();
    const Ref<SceneObject> content = root->Require("Content");
    _propertyPool = root->Find("PropertyPool");
    SetActive(_propertyPool, false);
    _txtCurrentLevel = PartOf<Text>(content, "Level/txtCurrentLevel");
    _txtNextLevel = PartOf<Text>(content, "Level/txtNextLevel");
    NextProperty = content->Find("NextProperty");
    _transProperties = NextProperty ? NextProperty->Find("Properties") : Ref<SceneObject>{};
    _txtMaxLevel = PartOf<Text>(NextProperty, "Text_MaxLevel");
    _btnTips = Button(content, "Buttons/btnTips", {this, [this] {
                                                       if (_ruleCtrl) _ruleCtrl->OnOpen();
                                                   }});
    _btnUpgrade =
        Button(content, "Buttons/btnUpgrade", {this, &HeroAwakeCtrl::onBtnUpgradeClicked});
    _btnReset = Button(content, "Buttons/btnReset", {this, &HeroAwakeCtrl::onBtnResetClicked});
    _btnReward = Button(content, "Buttons/btnReward", {this, [this] {
                                                           if (_rewardCtrl) _rewardCtrl->OnOpen();
                                                       }});
    _txtResetCdTime = _btnReset ? PartOf<Text>(_btnReset->Node(), "TextCD") : Ref<Text>{};
    _txtCostName = PartOf<Text>(content, "Buttons/UpgradeCost/TextCostName");
    _txtCostNum = PartOf<Text>(content, "Buttons/UpgradeCost/Text");
    _imgCostIcon = PartOf<Image>(content, "Buttons/UpgradeCost/Image");
    ZhanliUpObject = root->Find("HeroAwake_ZhanLiUp");
    SetActive(ZhanliUpObject, false);
    ResetCost = content->Find("Buttons/ResetCost");
    _ruleCtrl = PartOf<HeroRuleCtrl>(root, "Page_HeroAwakeRule");
    _resetCtrl = PartOf<HeroResetCtrl>(root, "Page_ResetHero");
    _rewardCtrl = PartOf<HeroAwakeRewardCtrl>(root, "Page_HeroAwakeRreward");
    // The child pages are set up from here, so their buttons work once this page has been
    // initialised.
    if (_ruleCtrl) _ruleCtrl->OnInit();
    if (_resetCtrl) _resetCtrl->OnInit();
    if (_rewardCtrl) _rewardCtrl->OnInit();
}

Ref<SceneObject> HeroAwakeCtrl::UpgradeButton() const {
    return _btnUpgrade ? _btnUpgrade->Node() : Ref<SceneObject>{};
}

void HeroAwakeCtrl::OnOpen() {
    const Role_Module::Role* shown = RoleInfo_Panel::ShowRole();
    // The id is kept rather than the pointer, and `ShownRole` looks the hero up again at each use.
    // Without a hero the id is 0.
    _roleId = shown && shown->Bean() ? shown->Bean()->iID : 0;
    // Closes child pages left open from the last visit, so that a reset question about another
    // hero cannot linger.
    for (const Ref<SceneObject>& page : {_ruleCtrl ? _ruleCtrl->Node() : Ref<SceneObject>{},
                                         _resetCtrl ? _resetCtrl->Node() : Ref<SceneObject>{},
                                         _rewardCtrl ? _rewardCtrl->Node() : Ref<SceneObject>{}})
        SetActive(page, false);
    UpdateUI();
}

void HeroAwakeCtrl::OnClose() {
    // The countdown writes to this page's texts each second, so it ends with the page.
    StopCountDown();
}

void HeroAwakeCtrl::UpdateData() {
    // A hidden page is skipped; `OnOpen` redraws it in full when it is shown again.
    if (Node()->ActiveInHierarchy()) UpdateUI();
}

void HeroAwakeCtrl::ShowFightUpTips(int oldFight, int newFight) {
    if (!Node()->ActiveInHierarchy() || !ZhanliUpObject) return;
    if (const Ref<EquipFightUpCtrl> rise = ZhanliUpObject->GetComponent<EquipFightUpCtrl>())
        rise->initSelfWithFighting(oldFight, newFight);
}

void HeroAwakeCtrl::SwitchLanguage() {
    SetText(_txtMaxLevel, MaxLevelText());
    SetText(PartOf<Text>(NextProperty, "Text"), CommonText(kNextLevel));
    SetLabel(_btnReset, CommonText(kReset));
    SetLabel(_btnUpgrade, CommonText(kTrain));
    SetLabel(_btnReward, CommonText(kRewards));
    if (_ruleCtrl) _ruleCtrl->SwitchLanguage();
    if (_rewardCtrl) _rewardCtrl->SwitchLanguage();
    if (_resetCtrl) _resetCtrl->SwitchLanguage();
    // The window fills its texts after it opens, so the step's own caption (a break, the last
    // level) and the levels' names are written again over the plain ones.
    UpdateData();
}

void HeroAwakeCtrl::BuyNeedItemClicked() {
    App_Panel::CloseWindow(WindowID_PopItemNotEnough);
}

// Draws the page for the hero's state: not unlocked, at the last level, at a break, or in ordinary
// training. The first two end early, and the others go on to work out a cost and show it.
void HeroAwakeCtrl::UpdateUI() {
    Role_Module::Role* const role = ShownRole();
    if (_btnUpgrade) {
        const std::optional<int> gate = TrainingLevel();
        const bool locked = gate && PlayerLevel() < *gate;
        _btnUpgrade->SetGray(!locked);
        if (const auto outline = PartOf<Ko::UI::KoOutLine>(_btnUpgrade->Node(), "Text"))
            outline->SetEnabled(!locked);
    }
    if (!role || !role->IsUnlock()) {
        UpdateLockedRoleUI();
        return;
    }
    // Reads the hero's data without a test, so it must stay below the unlock check.
    updateResetBtn();
    DataTableMgr& tables = DataTableMgr::Instance();
    const int heroId = role->Bean()->iID;
    // A star level of 0 is drawn as level 1, so the page then shows the step from 1 to 2.
    const int level = std::max(role->Data()->iStarLvl, 1);
    const auto current = tables.GetHeroStrengCfgByLevel(level);
    const auto next = tables.GetHeroStrengCfgByLevel(level + 1);
    SetText(_txtCurrentLevel, current ? current->sDesc : std::string());

    // The absence of a row for the next level is what marks the last one. The stored cost is not
    // reset here; `onBtnUpgradeClicked` tests for the last level before it looks at the cost.
    if (!next) {
        UpdateProperties({}, {});
        SetActive(_txtMaxLevel ? _txtMaxLevel->Node() : nullptr, true);
        SetText(_txtNextLevel, MaxLevelText());
        SetActive(_txtCostNum ? _txtCostNum->Node()->Parent() : nullptr, false);
        SetLabel(_btnUpgrade, MaxLevelText());
        return;
    }
    SetActive(_txtMaxLevel ? _txtMaxLevel->Node() : nullptr, false);
    SetText(_txtNextLevel, next->sDesc);
    SetActive(_txtCostNum ? _txtCostNum->Node()->Parent() : nullptr, true);
    SetLabel(_btnUpgrade, {});

    std::string cost;
    // A break is paid at the present level, so its cost and award come from the hero's break row
    // for `level`, not from the next level's row. It can also bring award lines in plain text.
    if (current && current->iBreak == 1) {
        const auto breakRow = tables.GetHeroBreakCfgByLevel(heroId, level);
        cost = breakRow ? breakRow->sCost : std::string();
        SetLabel(_btnUpgrade, CommonText(kBreak));
        UpdateProperties(breakRow ? breakRow->sAward : std::string(),
                         breakRow ? breakRow->sAwardDesc : std::string());
    } else {
        // Training takes the material from the hero's row and the amount from the next level's.
        // Material 1001 with an `sCost` of 50 is joined to "1001;50", the same form as a break's
        // cost, so that one parser serves both.
        const auto info = tables.GetHeroInfoCfgByHeroID(heroId);
        cost = std::to_string(info ? info->iStrengthenItem : 0) + ";" + next->sCost;
        SetLabel(_btnUpgrade, CommonText(kTrain));
        UpdateProperties(next->sAward, {});
    }
    const std::vector<std::string> parts = CDTMgr::SpliteStrToString(cost, ';');
    // A cost that is not exactly an id and an amount ends the update here, with the cost line and
    // the two stored fields unchanged.
    if (parts.size() != 2) return;
    // Kept for `onBtnUpgradeClicked`, which compares the player's stock with these two values
    // instead of working the cost out again.
    _upgradeItemID = parse::TryInt(parts[0]).value_or(0);
    _upgradeItemNumber = parse::TryInt(parts[1]).value_or(0);
    ShowCost(_upgradeItemID, _upgradeItemNumber, kEnough);
}

// Shows stock against need. Having exactly the needed amount counts as enough: 50 of 50 takes
// `enoughColour`, 49 of 50 the red one. The stock goes through `GetUnitStr`, while the need is
// written out as a plain number.
void HeroAwakeCtrl::ShowCost(int itemId, int needed, const char* enoughColour) {
    const auto item = CDTMgr::Instance().DT_Item.GetItemByID(itemId);
    if (_imgCostIcon)
        _imgCostIcon->SetSprite(item ? CGameSpriteMgr::GetItemUI(item->sIcon) : nullptr);
    SetText(_txtCostName, item ? item->sName : std::string());
    const int owned = BagItem_Module::GetItemCount(itemId);
    SetText(_txtCostNum, (owned < needed ? kShort : enoughColour) +
                             CommonFunction::GetUnitStr(owned) + "/" + std::to_string(needed) +
                             kEnd);
}

// Shows a preview of the first step, from level 1 to 2, for a hero the player does not have yet.
// The hero may be missing altogether, in which case the material id is 0. The reset's countdown
// and price are hidden.
void HeroAwakeCtrl::UpdateLockedRoleUI() {
    Role_Module::Role* const role = ShownRole();
    DataTableMgr& tables = DataTableMgr::Instance();
    const auto first = tables.GetHeroStrengCfgByLevel(1);
    const auto second = tables.GetHeroStrengCfgByLevel(2);
    SetText(_txtCurrentLevel, first ? first->sDesc : std::string());
    SetText(_txtNextLevel, second ? second->sDesc : std::string());
    // A hero at the last level shown before leaves the cost hidden and its last-level line on.
    SetActive(_txtMaxLevel ? _txtMaxLevel->Node() : nullptr, false);
    SetActive(_txtCostNum ? _txtCostNum->Node()->Parent() : nullptr, true);
    SetLabel(_btnUpgrade, CommonText(kTrain));
    UpdateProperties(second ? second->sAward : std::string(), {});
    const auto info = role ? tables.GetHeroInfoCfgByHeroID(role->Bean()->iID) : nullptr;
    _upgradeItemID = info ? info->iStrengthenItem : 0;
    // The level row's `sCost` is a bare amount here, without the material's id, so it is parsed
    // directly.
    _upgradeItemNumber = second ? parse::TryInt(second->sCost).value_or(0) : 0;
    ShowCost(_upgradeItemID, _upgradeItemNumber, kEnoughLocked);
    SetActive(_txtResetCdTime ? _txtResetCdTime->Node() : nullptr, false);
    SetActive(ResetCost, false);
}

// Rebuilds the award lines. `modifiers` and `texts` are both lists parted by '|': the first holds
// encoded goods that are turned into name, symbol and value, the second holds finished texts. Two
// modifiers and one text thus give three lines, modifiers first.
void HeroAwakeCtrl::UpdateProperties(const std::string& modifiers, const std::string& texts) {
    // Lines move to the queue before new ones are asked for, so that `AddPropertyLine` can use
    // them again.
    for (Property& line : _properties) {
        line.go->SetParent(_propertyPool, Keep::LocalPose);
        _poolQueue.push_back(std::move(line));
    }
    _properties.clear();
    for (const std::string& part : CDTMgr::SpliteStrToString(modifiers, '|')) {
        const CDT_Goods_Goods::GoodShowData shown =
            CDT_Goods_Goods::GetGoodShowData(CDT_Goods_Goods::GetGoodData(part));
        AddPropertyLine(Format(kPropertyFormat, shown.goodType, shown.symbol, shown.value));
    }
    if (texts.empty()) return;
    for (const std::string& part : CDTMgr::SpliteStrToString(texts, '|')) AddPropertyLine(part);
}

HeroAwakeCtrl::Property& HeroAwakeCtrl::AddPropertyLine(const std::string& text) {
    Property line;
    if (!_poolQueue.empty()) {
        line = std::move(_poolQueue.front());
        _poolQueue.pop_front();
        // A reused line needs only a new parent: the pool hid it by being inactive itself, and the
        // line's own flag was set when it was made.
        line.go->SetParent(_transProperties, Keep::LocalPose);
    } else {
        line.go = _prefabPorperty->Instantiate(_transProperties);
        line.go->SetActive(true);
        line.text = PartOf<Text>(line.go, "txtProperty");
    }
    SetText(line.text, text);
    return _properties.emplace_back(std::move(line));
}

// Brings the reset price and the countdown up to date. The hero must exist and have data, which
// `UpdateUI` has checked before calling.
void HeroAwakeCtrl::updateResetBtn() {
    Role_Module::Role* const role = ShownRole();
    const int price = role->Data()->iResetPrice;
    if (const Ref<Text> text = PartOf<Text>(ResetCost, "Text")) {
        const bool tooFew = Player_Module::GetModule().Diamond() < static_cast<uint32_t>(price);
        text->SetText((tooFew ? "<color=red>" : "<color=#34E061>") + std::to_string(price) + kEnd);
    }
    // The old countdown must stop before the field is set and a new one starts; two running
    // together would both take a second off and halve the wait shown.
    StopCountDown();
    // Seconds until the next free reset; a negative value means that it is already free.
    // `onBtnResetClicked` reads the same field to decide whether diamonds matter.
    _freeResetCDTime = role->nextFreeResetTime - TimeUtil::GetLocationTimeStamp();
    const bool cooling = _freeResetCDTime >= 0;
    SetActive(_txtResetCdTime ? _txtResetCdTime->Node() : nullptr, cooling);
    SetActive(ResetCost, cooling);
    if (!cooling) return;
    SetText(_txtResetCdTime, TimeUtil::ConvertSecsToTimeString(_freeResetCDTime));
    FreeResetCountDownCoroutine = StartRoutine(FreeResetCoundDown());
}

// Counts `_freeResetCDTime` down once a second. The first pass takes nothing off, because the
// caller has just written the full time. From 3 it waits at 3, 2 and 1, and at 0 it hides the time
// and the price.
Routine HeroAwakeCtrl::FreeResetCoundDown() {
    for (bool first = true;; first = false) {
        if (!first) {
            --_freeResetCDTime;
            SetText(_txtResetCdTime, TimeUtil::ConvertSecsToTimeString(_freeResetCDTime));
        }
        if (_freeResetCDTime < 1) {
            // The handle is cleared before the routine ends by itself, so that `StopCountDown`
            // does not later act on a finished one.
            FreeResetCountDownCoroutine = {};
            SetActive(_txtResetCdTime ? _txtResetCdTime->Node() : nullptr, false);
            // Hiding the price also makes the reset free in the question, because
            // `onBtnResetClicked` takes the price only while this node is on.
            SetActive(ResetCost, false);
            co_return;
        }
        co_await Seconds(1);
    }
}

// Can be called with no countdown running, as `updateResetBtn` does when it draws the page for the
// first time. The handle is left empty.
void HeroAwakeCtrl::StopCountDown() {
    StopRoutine(FreeResetCountDownCoroutine);
    FreeResetCountDownCoroutine = {};
}

// Goes through the reasons for refusal in turn and shows a tip for the first that applies: player
// level, hero not recruited, last level, too far above the player, too little material. Only then
// does it send a request.
void HeroAwakeCtrl::onBtnUpgradeClicked() {
    Role_Module::Role* const role = ShownRole();
    FuncGuideTip_Module& guides = FuncGuideTip_Module::GetModule();
    // The waiting guide step moves on at the tap itself, even if training is then refused.
    if (GuideStepWaits(kStrengthHeroGuide, 2)) {
        FuncGuideTipItemManager::Instance().ShowNextGuideStep(
            guides.UnLockStrengthHeroGuideStepArr[2], kStrengthHeroGuide);
    }
    const auto tip = [](const std::string& text) { FloatTipsManager::Instance().Show(text); };
    if (const std::optional<int> gate = TrainingLevel(); gate && PlayerLevel() < *gate)
        return tip(Format(CommonText(kLockedTip), *gate, CommonText(kTraining)));
    if (!role || !role->IsUnlock()) return tip(CommonText(kRecruitFirst));
    DataTableMgr& tables = DataTableMgr::Instance();
    const int star = role->Data()->iStarLvl;
    if (!tables.GetHeroStrengCfgByLevel(star + 1)) return tip(MaxLevelText());
    // The star level may pass the player's level by the margin at most. With player level 30 and a
    // margin of 5, training is allowed from star 34 and refused from 35. A missing or unreadable
    // margin counts as 0.
    if (star >= PlayerLevel() + parse::TryInt(GlobalParam(kStarMarginRow)).value_or(0))
        return tip(CommonText(kPastLevel));
    // Compares with the cost stored by the last drawing of the page, so the page must have been
    // drawn for this hero.
    if (BagItem_Module::GetItemCount(_upgradeItemID) < _upgradeItemNumber)
        return tip(CommonText(kShortTip));
    const auto current = tables.GetHeroStrengCfgByLevel(star);
    if (!current) return;
    const int heroId = role->Bean()->iID;
    // The same flag that `UpdateUI` uses for the caption and cost chooses the request here, so the
    // button does what it says.
    if (current->iBreak == 1)
        Role_Module::SendBreakHeroStarReq(heroId);
    else
        Role_Module::SendUpgradeHeroStarReq(heroId);
}

// Refuses a hero who is not recruited or still at the first level, sends a player short of
// diamonds to the purchase window, and otherwise asks first. The reset request goes out only from
// the question's confirm button.
void HeroAwakeCtrl::onBtnResetClicked() {
    Role_Module::Role* const role = ShownRole();
    const auto tip = [](const std::string& text) { FloatTipsManager::Instance().Show(text); };
    if (!role || !role->IsUnlock()) return tip(CommonText(kRecruitFirst));
    if (role->Data()->iStarLvl <= 1) return tip(CommonText(kNothingToReset));
    const int price = role->Data()->iResetPrice;
    // Diamonds count only while the free reset is still cooling down; at zero or below, a player
    // without any can go on.
    if (_freeResetCDTime > 0 && Player_Module::GetModule().Diamond() < static_cast<uint32_t>(price))
        return WalletGuide_Control::PopWindowOneToBuyDiamond();
    if (!_resetCtrl) return;
    // The price in the question follows what the page shows: with the price row hidden, 0 is
    // passed and the question leaves its own price row out.
    const bool pricedShown = ResetCost && ResetCost->ActiveSelf();
    // The id is copied into the callback, so the confirmed request concerns the hero named in the
    // question even if the page has moved on to another.
    const int heroId = role->Bean()->iID;
    _resetCtrl->InitSelf(
        CommonText(kResetTitle),
        Format(CommonText(kResetContent), role->Bean()->sName, GlobalParam(kRefundRow) + "%"),
        pricedShown ? price : 0, {this, [heroId] { Role_Module::SendResetHeroStarReq(heroId); }});
}

// Looks the hero up by id at each call, so no pointer is kept between updates. The result can be
// null, and callers test it unless the path before them already has.
Role_Module::Role* HeroAwakeCtrl::ShownRole() const {
    return Role_Module::GetModule().GetModuleData().roles.Find(_roleId);
}
