#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "features/heroes/equip/equip_module.h"
#include "ui/frame/windows/panel_base.h"
#include "ui/widgets/lists/cell_pool.h"

class CButtonQel;
class EquipStars;
class Image;
class Slider;
class Text;
class Toggle;
class ToggleGroup;

/// The furnace: every piece the player owns, to tick one by one or in bulk by quality and level,
/// melted into gold and materials; the furnace's level, experience and bonus above.
class EquipMeltUICtrl final : public CPanelBase {
public:
    /// The pieces to tick when the list is next built; the build forgets them.
    static inline std::vector<std::string> _preChoosedList;
    /// The piece whose details were last opened from here.
    static inline std::string s_selectedEquipUID;

    void Describe(Fields& fields) override;
    void OnControlNotify(const Notification& notification) override;
    void SwitchLanguage() override;

    /// The gold (key 1) and materials that the ticked pieces would give.
    const std::map<int, int>& MeltResults() const { return _dicResults; }
    /// The ids of the ticked pieces, in the order shown.
    std::vector<std::string> Selected() const;

protected:
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;

private:
    struct EquipMeltGrid {
        Ptr<Equip_Module::Equip> data;
        Ref<SceneObject> go;
        Ref<Image> icon, type, quality;
        Ref<CButtonQel> mask, maskToggle;
        Ref<Toggle> toggle;
        Ref<Text> txtWearing, txtEvaluation;
        Ref<SceneObject> liuguang;
        Ref<EquipStars> _equipStars;
    };
    using Selector = std::function<bool(const EquipMeltGrid&)>;
    /// One choice of a filter's list.
    struct SelectOption {
        Ref<SceneObject> go;
        Ref<Text> text;
        Ref<Toggle> toggle;
    };

    void InitializeUI();
    void BuildOptions(const Ref<ToggleGroup>& list, const Ref<Text>& header, int anyText,
                      std::vector<std::pair<std::string, Selector>> options, Selector& filter);
    void OpenOptions(const Ref<ToggleGroup>& list);
    void UpdateUI();
    void ResetSeletors();
    void SelectGrids();
    void SortSelects();
    void CloseSelects();
    void SetSelect(bool on);
    void ClearGrid();
    EquipMeltGrid* UpdateGrid(const Ptr<Equip_Module::Equip>& piece);
    EquipMeltGrid* SpawnGrid();
    void DespawnGrid(EquipMeltGrid* grid);
    void SelectGrid(const std::string& uid);
    void SelectCurGrid() { SelectGrid(s_selectedEquipUID); }
    void UpdateCurGrid();
    void UpdateMeltResult();
    void ResetSmelter();
    void OnBtnMelt();
    void OnBtnClose();
    void OnToggleTap(EquipMeltGrid* grid);
    void OnGridTap(EquipMeltGrid* grid);
    void playMeltAnimation();
    void OnMeltDone();
    static bool IsOn(const EquipMeltGrid& grid);

    CellPool<EquipMeltGrid> gridCells;
    OrderedMap<std::string, EquipMeltGrid*> _grids;  // by unique id, in the order built
    Ref<SceneObject> _prefabGrid, _prefabOption;
    std::vector<SelectOption> selectOptions;  // both lists', made once
    std::vector<EquipMeltGrid*> _grid2Melt;
    std::map<int, int> _dicResults;
    Selector _selectorQuality, _selectorWearLevel;
    bool _useSelector = false;
    Ref<CButtonQel> _btnClose, _btnMelt;
    Ref<SceneObject> _content, _gridPool, _optionPool, _rewardObj, _effectParent;
    Ref<ToggleGroup> _selectQualityParent, _selectWearLevelParent;
    Ref<Text> _txtSelectQuality, _txtSelectWearLevel, _txtStatement;
    Ref<CButtonQel> _selectMask;
    Ref<SceneObject> workingEffect;
    Ref<class ClipPlayer> readyEffect;
    bool isPlayWorkingEffect = false;
    Ref<Text> TextLevel, TextExpValue, TextAttrs;
    Ref<Slider> SliderExp;
};
