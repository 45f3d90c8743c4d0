/*
 * Lists the player's equipment as cells, lets unworn pieces be ticked and sends the ticked ones to
 * be melted. UpdateUI rebuilds the list from the module's data, with `_grids` mapping piece ids to
 * pooled cells. The ticks live in the cells' toggles, and a change that isn't silent runs
 * UpdateMeltResult, which totals the gains. Filters, taps and notifications all work by setting
 * those toggles. OnBtnMelt sends the batch or asks first, and the Melt_Done notification then
 * starts the animation and, after it, the rebuild.
 */
#include "features/heroes/equip/equip_melt_panel.h"

#include <algorithm>
#include <set>

#include "assets/resource_manager.h"
#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/equipment_tables.h"
#include "config/facades/goods_tables.h"
#include "config/facades/tuning_tables.h"
#include "core/game/game_sprite_mgr.h"
#include "core/sound/sound_manager.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/heroes/equip/equip_detail_panel.h"
#include "features/heroes/equip/equip_stars.h"
#include "features/heroes/equip/melt_confirm_panel.h"
#include "features/heroes/role_module.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/frame/windows/panel_type.h"
#include "ui/frame/windows/red_point_module.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/view_parts.h"

// These are the names that OnControlNotify tells apart, so the two lists change together.
REGISTER_PLAIN_CONTROL(EquipMelt_Control, NotifyStrings::Mode_Equip::UnwearEquip,
                       NotifyStrings::Mode_Equip::Melt_SelectEquip,
                       NotifyStrings::Mode_Equip::Melt_SelectCurEquip,
                       NotifyStrings::Mode_Equip::UpdateData, NotifyStrings::Mode_Equip::Melt_Done);
REGISTER_COMPONENT(EquipMeltUICtrl);

using Equip = Equip_Module::Equip;

using namespace view_parts;

namespace {

constexpr char kGridPath[] = "uipanel/EquipDress/EquipMeltUICtrl.prefab";
constexpr char kOptionPath[] = "uipanel/offlineAward/Sort.prefab";
constexpr int kConfirmQualityRow = 3005;
constexpr int kTickSound = 3100039;
constexpr int kAnyQuality = 800043, kQualityUpTo = 800044, kAnyLevel = 800068, kLevelUpTo = 800045;
constexpr int kMeltButton = 1700169, kStatement = 800046, kNothingTip = 800000, kWornText = 800020;
constexpr int kNotEvaluated = 800042, kSmelterLevel = 800069, kSmelterTop = 1700148;
constexpr int kMaterialKeys[] = {30101, 30102, 30103};
constexpr int kGold = 1;
constexpr float kWorkDelay = 1.5f, kWorkSeconds = 4;
constexpr float kSelectDelay = 0.425f, kUpdateDelay = 0.55f;

// Asks about any hero, not just the current one; a missing piece counts as not worn.
bool Worn(const Ptr<Equip>& piece) {
    return piece && piece->Data() && !Role_Module::AnyWearEquip(piece->Data()->sUniqueID).empty();
}

}  // namespace

void EquipMeltUICtrl::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("TextLevel", TextLevel)("SliderExp", SliderExp)("TextExpValue", TextExpValue);
    fields("TextAttrs", TextAttrs);
}

bool EquipMeltUICtrl::IsOn(const EquipMeltGrid& grid) {
    return grid.toggle && grid.toggle->IsOn();
}

// Goes through the content's children and not through the map, so the ids come out in the order in
// which the cells stand on screen.
std::vector<std::string> EquipMeltUICtrl::Selected() const {
    std::vector<std::string> ids;
    if (!_content) return ids;
    for (const Ptr<SceneObject>& child : _content->Children()) {
        for (const auto& [uid, grid] : _grids) {
            if (grid->go == child && IsOn(*grid)) ids.push_back(uid);
        }
    }
    return ids;
}

// The prefabs come first, because InitializeUI already makes the filter options from one of them.
void EquipMeltUICtrl::OnInitialize() {
    _prefabGrid = ResourceManager::LoadAsset<SceneObject>(kGridPath);
    _prefabOption = ResourceManager::LoadAsset<SceneObject>(kOptionPath);
    InitializeUI();
}

void EquipMeltUICtrl::InitializeUI() {
    const Ref<SceneObject> root = Node();
    _btnClose = PartOf<CButtonQel>(root, "Button_Close");
    _btnMelt = PartOf<CButtonQel>(root, "Image_Bottom/Button_Melt");
    _content = root->Require("ScrollView/Viewport/Content");
    _gridPool = root->Require("GridPool");
    // Parked cells are children of this object, so keeping it inactive hides them without touching
    // each one.
    _gridPool->SetActive(false);
    _selectQualityParent = PartOf<ToggleGroup>(root, "Image_Center/SelectQuality/Options");
    _selectWearLevelParent = PartOf<ToggleGroup>(root, "Image_Center/SelectWearLevel/Options");
    _txtSelectQuality = PartOf<Text>(root, "Image_Center/SelectQuality/Label");
    _txtSelectWearLevel = PartOf<Text>(root, "Image_Center/SelectWearLevel/Label");
    _optionPool = root->Find("OptionPool");
    _selectMask = PartOf<CButtonQel>(root, "SelectMask");
    _txtStatement = PartOf<Text>(root, "Image_Bottom/Statement");
    _rewardObj = root->Find("Image_Bottom/RewardObj");
    workingEffect = root->Find("Image_Title/Title_EF");
    readyEffect = PartOf<ClipPlayer>(root, "Image_Title/Title_Ready");
    _effectParent = root->Find("Image_Title/EffectParent");

    if (_btnClose) _btnClose->onClick = {this, [] { App_Panel::CloseWindow(WindowID_EquipMelt); }};
    if (_btnMelt) _btnMelt->onClick = {this, &EquipMeltUICtrl::OnBtnMelt};
    if (_selectMask) _selectMask->onClick = {this, &EquipMeltUICtrl::CloseSelects};
    if (const auto header = PartOf<CButtonQel>(root, "Image_Center/SelectQuality"))
        header->onClick = {this, [this] { OpenOptions(_selectQualityParent); }};
    if (const auto header = PartOf<CButtonQel>(root, "Image_Center/SelectWearLevel"))
        header->onClick = {this, [this] { OpenOptions(_selectWearLevelParent); }};

    // Sets give each value once and in rising order, however many table rows share it. A level
    // limit of 1 gets no option of its own, yet such pieces pass every level filter, since 1 is
    // never above the chosen level.
    std::set<int> qualities, levels;
    for (const auto& row : CDTMgr::Instance().DT_Equip.GetAllItems()) {
        qualities.insert(row->iQuality);
        if (row->iLevelLimit != 1) levels.insert(row->iLevelLimit);
    }
    std::vector<std::pair<std::string, Selector>> byQuality;
    for (const int quality : qualities) {
        // An option means "up to": the one for quality 3 accepts pieces of quality 1, 2 and 3. The
        // value is captured by copy, as the loop variable is gone when the filter runs.
        byQuality.emplace_back(
            Format(CommonText(kQualityUpTo), Equip_Module::GetQualityLetter(quality)),
            [quality](const EquipMeltGrid& grid) {
                return grid.data && grid.data->Bean() && grid.data->Bean()->iQuality <= quality;
            });
    }
    BuildOptions(_selectQualityParent, _txtSelectQuality, kAnyQuality, std::move(byQuality),
                 _selectorQuality);
    std::vector<std::pair<std::string, Selector>> byLevel;
    for (const int level : levels) {
        byLevel.emplace_back(
            Format(CommonText(kLevelUpTo), level), [level](const EquipMeltGrid& grid) {
                return grid.data && grid.data->Bean() && grid.data->Bean()->iLevelLimit <= level;
            });
    }
    BuildOptions(_selectWearLevelParent, _txtSelectWearLevel, kAnyLevel, std::move(byLevel),
                 _selectorWearLevel);
    CloseSelects();
    ResetSmelter();
}

// Fills one drop-down list, putting in front an option with an empty selector, which stands for no
// filter. `filter` is captured by reference in handlers that live on after this call, so it has to
// be a member of the panel and never a local.
void EquipMeltUICtrl::BuildOptions(const Ref<ToggleGroup>& list, const Ref<Text>& header,
                                   int anyText,
                                   std::vector<std::pair<std::string, Selector>> options,
                                   Selector& filter) {
    if (!list) return;
    options.insert(options.begin(), {CommonText(anyText), Selector{}});
    for (auto& [label, selector] : options) {
        SelectOption& option = selectOptions.emplace_back();
        option.go = _prefabOption->Instantiate(list->Node());
        option.go->SetLocalPosition({0, 0, 0});
        option.go->SetLocalScale({1, 1, 1});
        option.text = PartOf<Text>(option.go, "Text");
        if (option.text) option.text->SetText(label);
        option.toggle = option.go->GetComponent<Toggle>();
        option.toggle->SetGroup(list);
        option.toggle->onValueChanged += {this, [this, header, label, selector, &filter](bool on) {
                                              // Choosing an option in a group also switches the
                                              // former one off; only the one going on may set the
                                              // filter.
                                              if (!on) return;
                                              if (header) header->SetText(label);
                                              // The filter has to be stored before SelectGrids,
                                              // which reads it from the member.
                                              filter = selector;
                                              SelectGrids();
                                              CloseSelects();
                                          }};
    }
    layout::RebuildNow(*list->Node());
}

void EquipMeltUICtrl::OpenOptions(const Ref<ToggleGroup>& list) {
    // Closing both lists first means that one at most is open.
    CloseSelects();
    if (!list) return;
    list->Node()->SetActive(true);
    // Laid out after the list is switched on, since its options had no active layout while it was
    // hidden.
    layout::RebuildNow(*list->Node());
    if (_selectMask) _selectMask->Node()->SetActive(true);
}

void EquipMeltUICtrl::CloseSelects() {
    for (const Ref<ToggleGroup>& list : {_selectQualityParent, _selectWearLevelParent}) {
        if (list) list->Node()->SetActive(false);
    }
    if (_selectMask) _selectMask->Node()->SetActive(false);
}

void EquipMeltUICtrl::OnOpen() {
    UpdateUI();
    ResetSeletors();
    App_Panel::InteractableUI(true);
    // Clearing the flag also stops the steps still pending from a melt before the window was
    // closed, because they check it before they rebuild the list or touch the effects.
    isPlayWorkingEffect = false;
    if (workingEffect) workingEffect->SetActive(false);
    if (readyEffect) readyEffect->Play("Titleroll");
}

void EquipMeltUICtrl::OnClose() {
    RedPoint_Module::SetRedPoint(RedPointType::SuggestMelt, AnyValue());
}

void EquipMeltUICtrl::SwitchLanguage() {
    if (_txtSelectQuality) _txtSelectQuality->SetText(CommonText(kAnyQuality));
    if (_txtSelectWearLevel) _txtSelectWearLevel->SetText(CommonText(kAnyLevel));
    if (_btnMelt) {
        if (const Ref<Text> text = PartOf<Text>(_btnMelt->Node(), "Text_Combine"))
            text->SetText(CommonText(kMeltButton));
    }
    if (_txtStatement) _txtStatement->SetText(CommonText(kStatement));
}

// Forgets the filters but leaves the ticks alone. With `_useSelector` off, OnBtnMelt no longer
// asks about high qualities, as OnToggleTap puts that question when a single piece is ticked.
void EquipMeltUICtrl::ResetSeletors() {
    if (_txtSelectQuality) _txtSelectQuality->SetText(CommonText(kAnyQuality));
    if (_txtSelectWearLevel) _txtSelectWearLevel->SetText(CommonText(kAnyLevel));
    _selectorQuality = {};
    _selectorWearLevel = {};
    _useSelector = false;
}

void EquipMeltUICtrl::SelectGrids() {
    // With no filter left everything is unticked and the cells keep their places.
    if (!_selectorQuality && !_selectorWearLevel) {
        for (const auto& [uid, grid] : _grids) {
            if (grid->toggle) grid->toggle->SetOn(false);
        }
        return;
    }
    for (const auto& [uid, grid] : _grids) {
        // Worn pieces are passed over, so a filter can't tick them.
        if (!grid->toggle || Worn(grid->data)) continue;
        // An empty filter lets everything through and two set filters must both agree: with
        // quality up to 3 and level up to 20, a piece of quality 2 and level 30 ends unticked.
        const bool on = (!_selectorQuality || _selectorQuality(*grid)) &&
                        (!_selectorWearLevel || _selectorWearLevel(*grid));
        grid->toggle->SetOn(on);
    }
    SortSelects();
    _useSelector = true;
}

void EquipMeltUICtrl::SortSelects() {
    std::vector<EquipMeltGrid*> order;
    for (const auto& [uid, grid] : _grids) {
        // Cells without table data are left out here because the comparison below reads that data
        // unchecked.
        if (!grid || !grid->data || !grid->data->Bean()) {
            logging::Error("【熔炼】格子们数据错误，请检查！");
            continue;
        }
        order.push_back(grid);
    }
    // Sorted back to front: unticked before ticked, then high quality and high id first. With
    // ticked pieces of quality 2 and 4 and an unticked one of 3, the order is 3, 4, 2, and the
    // screen shows 2, 4, 3.
    std::ranges::stable_sort(order, [](const EquipMeltGrid* a, const EquipMeltGrid* b) {
        if (IsOn(*a) != IsOn(*b)) return !IsOn(*a);
        const auto& x = *a->data->Bean();
        const auto& y = *b->data->Bean();
        if (x.iQuality != y.iQuality) return x.iQuality > y.iQuality;
        return x.iID > y.iID;
    });
    // Each goes to the front in turn, so the screen reads the order backwards: ticked first.
    for (EquipMeltGrid* grid : order) grid->go->MoveToFirst();
    layout::RebuildNow(*_content);
}

// Silent, so the gains aren't totalled again for each cell. The caller has to see to the total:
// UpdateUI does it at its end, and after a melt it waits for the delayed UpdateUI.
void EquipMeltUICtrl::SetSelect(bool on) {
    for (const auto& [uid, grid] : _grids) {
        if (grid->toggle) grid->toggle->SetOnSilently(on);
    }
}

void EquipMeltUICtrl::ClearGrid() {
    for (const auto& [uid, grid] : _grids) DespawnGrid(grid);
    _grids.Clear();
}

// Parks all cells and deals them out again, so ticks don't survive a rebuild except for the ids in
// `_preChoosedList`.
void EquipMeltUICtrl::UpdateUI() {
    SetSelect(false);
    ClearGrid();
    EquipMeltGrid* first = nullptr;
    std::vector<Ptr<Equip>> pieces;
    for (const Ptr<Equip>& piece : Equip_Module::GetModule().GetModuleData().Equips) {
        if (piece->Bean() && piece->Data()) pieces.push_back(piece);
    }
    // Low quality comes first, then position, then id. UpdateGrid puts each cell last, so this
    // order is also the order on screen.
    std::ranges::stable_sort(pieces, [](const Ptr<Equip>& a, const Ptr<Equip>& b) {
        const auto& x = *a->Bean();
        const auto& y = *b->Bean();
        if (x.iQuality != y.iQuality) return x.iQuality < y.iQuality;
        if (x.iPosition != y.iPosition) return x.iPosition < y.iPosition;
        return x.iID < y.iID;
    });
    for (const Ptr<Equip>& piece : pieces) {
        // UpdateGrid returns a cell only for a piece chosen beforehand, so `first` is the topmost
        // of those, or null when there is none and the list needn't scroll.
        EquipMeltGrid* chosen = UpdateGrid(piece);
        if (!first) first = chosen;
    }
    // Used up by this rebuild; left in place, the ids would be ticked again by the next one.
    _preChoosedList.clear();
    // The sizes and positions measured below are only right once the new cells have been laid out.
    layout::RebuildNow(*_content);
    if (first) {
        const float a = UiRect::Of(_content->Parent()->Parent())->Size().y;
        const float b = UiRect::Of(_content)->Size().y;
        const float d = std::abs(first->go->LocalPosition().y);
        const float c = UiRect::Of(first->go)->Size().y;
        Vec3 at = _content->LocalPosition();
        // Scrolls to leave one cell's height above the chosen cell, within the ends of the list.
        // With a view of 600, a content of 2000 and cells of 150, a cell at 800 gives 650, one at
        // 100 gives 0, and one at 1500 gives 1400, the lowest scroll.
        at.y = a + d >= b ? b - a : std::max(d - c, 0.f);
        _content->SetLocalPosition(at);
    }
    UpdateMeltResult();
}

EquipMeltUICtrl::EquipMeltGrid* EquipMeltUICtrl::SpawnGrid() {
    if (EquipMeltGrid* grid = gridCells.Reused()) {
        // The melt animation shrinks cells to a hundredth and lights their trail, so both are
        // undone before a cell is used again.
        grid->go->SetLocalScale({1, 1, 1});
        if (grid->liuguang) grid->liuguang->SetActive(false);
        return grid;
    }
    EquipMeltGrid& grid = gridCells.Make();
    grid.go = _prefabGrid->Instantiate(_gridPool);
    grid.icon = PartOf<Image>(grid.go, "EquipIcon");
    grid.type = PartOf<Image>(grid.go, "Type");
    grid.mask = PartOf<CButtonQel>(grid.go, "Mask");
    grid.maskToggle = PartOf<CButtonQel>(grid.go, "Toggle/Mask");
    grid.quality = PartOf<Image>(grid.go, "Quality");
    grid.toggle = PartOf<Toggle>(grid.go, "Toggle");
    grid.txtWearing = PartOf<Text>(grid.go, "TxtWearing");
    grid.txtEvaluation = PartOf<Text>(grid.go, "TxtEvaluation");
    grid.liuguang = grid.go->Find("LiuGuangTuoWei");
    grid._equipStars = PartOf<EquipStars>(grid.go, "EquipStars");
    if (grid.txtWearing) grid.txtWearing->SetText(CommonText(kWornText));
    if (grid.liuguang) grid.liuguang->SetActive(false);
    // The handlers keep this pointer, so a cell must stay at its address for as long as it can be
    // tapped. They are attached only when a cell is made; doing it on reuse too would stack up the
    // toggle's handlers.
    EquipMeltGrid* pointer = &grid;
    if (grid.maskToggle)
        grid.maskToggle->onClick = {this, [this, pointer] { OnToggleTap(pointer); }};
    if (grid.mask) grid.mask->onClick = {this, [this, pointer] { OnGridTap(pointer); }};
    if (grid.toggle) grid.toggle->onValueChanged += {this, [this](bool) { UpdateMeltResult(); }};
    return &grid;
}

void EquipMeltUICtrl::DespawnGrid(EquipMeltGrid* grid) {
    gridCells.Park(grid);
    grid->go->SetParent(_gridPool, Keep::LocalPose);
}

// Draws the piece's cell, taking one from the pool if its id has none yet, and moves it to the end
// of the list. Null doesn't mean failure: the cell is returned only when the piece was in
// `_preChoosedlist`, and that is also the only case in which it is ticked here.
EquipMeltUICtrl::EquipMeltGrid* EquipMeltUICtrl::UpdateGrid(const Ptr<Equip>& piece) {
    if (!piece || !piece->Data() || !piece->Bean()) return nullptr;
    const std::string& uid = piece->Data()->sUniqueID;
    EquipMeltGrid* grid = nullptr;
    if (EquipMeltGrid* const* found = _grids.Find(uid)) {
        grid = *found;
    } else {
        grid = SpawnGrid();
        // A reused cell may still carry the tick of its former piece. The cell of a known id skips
        // this and keeps its tick through a redraw.
        if (grid->toggle) grid->toggle->SetOnSilently(false);
        _grids[uid] = grid;
    }
    const auto& bean = *piece->Bean();
    grid->data = piece;
    if (grid->quality) grid->quality->SetSprite(CGameSpriteMgr::GetEquipBack(bean.iQuality));
    if (grid->icon)
        grid->icon->SetSprite(CGameSpriteMgr::GetEquip(std::to_string(bean.iEquipIcon)));
    const bool worn = Worn(piece);
    // A worn piece shows the worn label in place of its toggle, and OnToggleTap relies on that
    // hidden toggle to refuse the tap.
    if (grid->toggle) grid->toggle->Node()->SetActive(!worn);
    if (grid->txtWearing) grid->txtWearing->Node()->SetActive(worn);
    if (grid->txtEvaluation) {
        grid->txtEvaluation->Node()->SetActive(!piece->Data()->bEvaluation);
        grid->txtEvaluation->SetText(CommonText(kNotEvaluated));
        grid->txtEvaluation->SetColor(Equip_Module::GetQualityColor(bean.iQuality));
    }
    if (grid->type) {
        // Positions 16 and 32 share one tag: a piece at 16 with quality 5 takes tagicon48_5.
        const int slot = bean.iPosition == 16 || bean.iPosition == 32 ? 48 : bean.iPosition;
        grid->type->SetSprite(
            CGameSpriteMgr::GetEquip(Format("tagicon{0}_{1}", slot, bean.iQuality)));
    }
    if (grid->_equipStars) grid->_equipStars->initSelfWithEquipLevel(bean.iLevelLimit);
    grid->go->SetParent(_content, Keep::LocalPose);
    grid->go->MoveToLast();
    grid->go->SetLocalScale({1, 1, 1});
    if (std::ranges::find(_preChoosedList, uid) != _preChoosedList.end()) {
        if (grid->toggle) grid->toggle->SetOn(true);
        return grid;
    }
    return nullptr;
}

// An id without a cell is ignored.
void EquipMeltUICtrl::SelectGrid(const std::string& uid) {
    if (EquipMeltGrid* const* found = _grids.Find(uid); found && (*found)->toggle)
        (*found)->toggle->SetOn(true);
    layout::RebuildNow(*_content);
}

void EquipMeltUICtrl::UpdateCurGrid() {
    if (EquipMeltGrid* const* found = _grids.Find(s_selectedEquipUID)) UpdateGrid((*found)->data);
}

// Taps reach a button that lies with the toggle, so the tick changes only as decided here.
// Unticking is free. A piece that needs confirming stays unticked and opens the confirm window;
// its tick comes with the Melt_SelectEquip notification.
void EquipMeltUICtrl::OnToggleTap(EquipMeltGrid* grid) {
    if (!grid->toggle || !grid->toggle->Node()->ActiveSelf()) return;
    SoundManager::Instance().PlayUI(kTickSound);
    if (grid->toggle->IsOn()) {
        grid->toggle->SetOn(false);
    } else if (!Equip_Module::NeedConfirm(grid->data)) {
        grid->toggle->SetOn(true);
    } else {
        MeltConfirmUICtrl::Request().ConfirmEquips = {grid->data};
        MeltConfirmUICtrl::Request().s_opener = MeltConfirmUICtrl::Opener::eMeltConfirm;
        App_Panel::ShowWindow(WindowID_MeltConfirm);
    }
}

void EquipMeltUICtrl::OnGridTap(EquipMeltGrid* grid) {
    if (!grid->data || !grid->data->Data()) return;
    // Remembered before either outcome, since UpdateCurGrid and the answer to UnwearEquip find the
    // piece by this id.
    s_selectedEquipUID = grid->data->Data()->sUniqueID;
    // A ticked cell is simply unticked; only an unticked one opens the details.
    if (IsOn(*grid)) {
        grid->toggle->SetOn(false);
        return;
    }
    EquipDetail_Panel::opener = EquipDetail_Panel::Opener::eMelt;
    EquipDetail_Panel::ShowEquipUID = s_selectedEquipUID;
    App_Panel::ShowWindow(WindowID_EquipDetail);
}

void EquipMeltUICtrl::UpdateMeltResult() {
    // Starts from zero at each call, so however often the toggles report a change nothing is
    // counted twice.
    _dicResults = {{kGold, 0}};
    for (const int key : kMaterialKeys) _dicResults[key] = 0;
    bool any = false;
    for (const auto& [uid, grid] : _grids) {
        if (!IsOn(*grid) || !grid->data->Bean()) continue;
        any = true;
        const auto& bean = *grid->data->Bean();
        _dicResults[kGold] += bean.iSellCoin;
        // Materials are written as "id;count" joined by bars: "30101;5|30102;2" adds 5 to the
        // first and 2 to the second. A part without exactly two numbers is skipped and the rest
        // still counts.
        for (const std::string& part : text::Split(bean.sSellMaterials, '|', text::Empties::Drop)) {
            const std::vector<std::string> cells = text::Split(part, ';');
            if (cells.size() != 2) continue;
            const auto item = parse::TryInt(cells[0]);
            const auto count = parse::TryInt(cells[1]);
            if (item && count) _dicResults[*item] += *count;
        }
    }
    // The statement stands in for the gains until something is ticked.
    if (_txtStatement) _txtStatement->Node()->SetActive(!any);
    if (_rewardObj) _rewardObj->SetActive(any);
    if (!any || !_rewardObj) return;
    const int keys[] = {kGold, kMaterialKeys[0], kMaterialKeys[1], kMaterialKeys[2]};
    for (int i = 0; i < 4; ++i) {
        if (const Ref<Text> text = PartOf<Text>(_rewardObj, Format("Item{0}/Text", i + 1)))
            text->SetText(std::to_string(_dicResults[keys[i]]));
    }
}

void EquipMeltUICtrl::ResetSmelter() {
    const auto& module = Equip_Module::GetModule().GetModuleData();
    // A level below 1 counts as 1, so there is always a row to ask for.
    const int v = std::max(module.SmeltLevel, 1);
    const int n = static_cast<int>(CDTMgr::Instance().DT_SmeltEquip.GetAllItems().size());
    if (TextLevel)
        TextLevel->SetText(v < n ? CommonText(kSmelterLevel) + ":" + std::to_string(v)
                                 : CommonText(kSmelterTop));
    // Levels past the table use its last row: with 10 rows, level 12 reads row 10. This needs the
    // row ids to run from 1 without gaps.
    const int id = std::min(v, n);
    const auto row = CDTMgr::Instance().DT_SmeltEquip.GetItemByID(id);
    if (!row) {
        logging::Error("配置错误 等级：{}", id);
        return;
    }
    // A row that asks for no experience gives 0 and avoids a division by zero; otherwise 50 of 200
    // gives 0.25, shown as "25.00%".
    const float x = row->iExp > 0 ? static_cast<float>(module.SmeltExp) / row->iExp : 0;
    if (TextExpValue) TextExpValue->SetText(Format("{0:F2}%", x * 100));
    if (SliderExp) {
        SliderExp->SetValueSilently(x);
        SliderExp->SetInteractable(false);
    }
    if (TextAttrs) {
        std::string lines;
        for (const std::string& part : text::Split(row->sAttributes, '|'))
            lines += CDT_Goods_Goods::GetGoodShowData(part).ToString() + "\n";
        TextAttrs->SetText(lines);
    }
}

void EquipMeltUICtrl::OnBtnClose() {
    App_Panel::CloseWindow(WindowID_EquipMelt);
}

void EquipMeltUICtrl::OnBtnMelt() {
    // The cells are remembered here because the animation starts only when Melt_Done arrives, and
    // it has to know which ones to move.
    _grid2Melt.clear();
    std::vector<Ptr<Equip>> batch;
    for (const auto& [uid, grid] : _grids) {
        if (!IsOn(*grid)) continue;
        _grid2Melt.push_back(grid);
        batch.push_back(grid->data);
    }
    if (batch.empty()) {
        FloatTipsManager::Instance().Show(CommonText(kNothingTip));
        return;
    }
    const int threshold = CDTMgr::Instance().DT_Config_Config.GetValue<int>(kConfirmQualityRow);
    std::vector<Ptr<Equip>> rare;
    for (const Ptr<Equip>& piece : batch) {
        // The table data is read unchecked, which holds because UpdateGrid gives a cell only
        // pieces that have it.
        if (piece->Bean()->iQuality >= threshold) rare.push_back(piece);
    }
    // A filter ticks many pieces at once without asking, so the question comes here, for those at
    // or above the configured quality. The window gets both lists: the pieces to ask about and the
    // whole batch to melt.
    if (!rare.empty() && _useSelector) {
        MeltConfirmUICtrl::Request().ConfirmEquips = rare;
        MeltConfirmUICtrl::Request().MeltEquips = batch;
        MeltConfirmUICtrl::Request().s_opener = MeltConfirmUICtrl::Opener::eMeltExecute;
        App_Panel::ShowWindow(WindowID_MeltConfirm);
        return;
    }
    std::vector<GameClient::TEquipmentItem> records;
    for (const Ptr<Equip>& piece : batch) records.push_back(*piece->Data());
    Equip_Module::SendSaleEquipReq(records);
}

void EquipMeltUICtrl::playMeltAnimation() {
    for (EquipMeltGrid* grid : _grid2Melt) {
        // Keeping the world pose leaves the cell where the player sees it. Its local position then
        // counts from the effect's parent, so `y` has to be read after this, and the last move to
        // zero ends at that parent.
        grid->go->SetParent(_effectParent, Keep::WorldPose);
        if (grid->liuguang) grid->liuguang->SetActive(true);
        const float y = grid->go->LocalPosition().y;
        tween::Sequence()
            .Append(tween::Scale(grid->go, Vec3{0.01f, 0.01f, 1}, 0.5f))
            .Append(tween::LocalMoveY(grid->go, y - 40, 0.5f))
            .Append(tween::LocalMove(grid->go, Vec3{0, 0, 0}, 0.25f));
    }
}

void EquipMeltUICtrl::OnMeltDone() {
    // Set before anything else, so that a data update arriving during the animation doesn't
    // rebuild the list.
    isPlayWorkingEffect = true;
    playMeltAnimation();
    SetSelect(false);
    tween::Sequence()
        .Interval(kWorkDelay)
        .Call({this,
               [this] {
                   // Nothing is rebuilt if the window was closed in the meantime, or closed and
                   // opened again, since OnOpen clears the flag.
                   if (!Node()->ActiveInHierarchy() || !isPlayWorkingEffect) return;
                   UpdateUI();
                   ResetSeletors();
                   if (workingEffect) workingEffect->SetActive(true);
                   if (readyEffect) readyEffect->Play("StartTitle");
               }})
        .Interval(kWorkSeconds)
        .Call({this,
               [this] {
                   if (Node()->ActiveInHierarchy() && isPlayWorkingEffect) {
                       if (workingEffect) workingEffect->SetActive(false);
                       if (readyEffect) readyEffect->Play("Titleroll");
                       isPlayWorkingEffect = false;
                   }
                   // Outside the check, so the level and its progress are brought up to date even
                   // when the effect was cut short.
                   ResetSmelter();
               }})
        .Target(Ref<Object>(this));
}

void EquipMeltUICtrl::OnControlNotify(const Notification& notification) {
    CPanelBase::OnControlNotify(notification);
    using namespace NotifyStrings;
    const std::string& name = notification.Name;
    if (name == Mode_Equip::Melt_SelectCurEquip) {
        SelectCurGrid();
    } else if (name == Mode_Equip::Melt_SelectEquip) {
        // A body of another type gives null, and the notification is then ignored with the confirm
        // window left open.
        if (const auto* pieces = notification.Body.If<std::vector<Ptr<Equip>>>()) {
            for (const Ptr<Equip>& piece : *pieces) {
                if (piece && piece->Data()) SelectGrid(piece->Data()->sUniqueID);
            }
            App_Panel::CloseWindow(WindowID_MeltConfirm);
        }
    } else if (name == Mode_Equip::UnwearEquip) {
        const Ptr<Equip> piece = Equip_Module::FindEquip(s_selectedEquipUID);
        // Goes on only if no hero wears the piece any more. The tick comes first, at 0.425
        // seconds, and the redraw at 0.55 brings back the toggle that a worn piece hides, without
        // losing the tick.
        if (piece && !Worn(piece)) {
            tween::Delay(kSelectDelay, {this, [this] { SelectCurGrid(); }});
            tween::Delay(kUpdateDelay, {this, [this] { UpdateCurGrid(); }});
        }
    } else if (name == Mode_Equip::Melt_Done) {
        OnMeltDone();
    } else if (name == Mode_Equip::UpdateData) {
        // A rebuild while a sale is awaited or its effect plays would park the cells that
        // `_grid2Melt` points to. The update isn't lost, because OnMeltDone rebuilds the list
        // itself.
        if (!Equip_Module::waitSaleEquipRsp && !isPlayWorkingEffect) UpdateUI();
    }
}
