#pragma once

#include <deque>
#include <vector>

#include "features/social/fault_guide/fault_guide_module.h"
#include "ui/frame/windows/panel_base.h"
#include "ui/frame/windows/red_point_module.h"

class Button;
class CButtonQel;
class Image;
class RedPointCtrl;
class Text;

/// A small icon of an area beyond the two that the slots show.
class FaultGuide_Item final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;

    void UpdateUI(const Ptr<FaultGuide_Module::FaultGuideVo>& vo);
    void UpdateRedPoint(RedPointType type);
    void UdpateRedPointEquip();
    const Ptr<FaultGuide_Module::FaultGuideVo>& CurVo() const { return curVo; }

    Ref<Button> btnIcon;

private:
    Ref<Image> icon;
    Ref<Text> txtName;
    Ref<RedPointCtrl> redPointCtrl;
    Ref<SceneObject> _redPoint;  // the equipment marks
    Ref<SceneObject> _redPointNew, _redPointWear, _redPointUpgrade, _redPointBest, _redPointHint;
    Ref<Text> _txtNumUpgrade;
    Ptr<FaultGuide_Module::FaultGuideVo> curVo;
};

/// After a lost battle: the player's power against the level's, the two most pressing areas, the
/// others as icons, and a way to each of them in the main window.
class FaultGuide_Panel final : public CPanelBase, public IRedPointListener {
public:
    void Describe(Fields& fields) override;
    void SwitchLanguage() override;
    void OnUpdateRedPoint(RedPointType type) override;
    std::optional<std::vector<RedPointType>> ListRedPoint() const override;

protected:
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;

private:
    struct Slot {
        Ref<Image> itemIcon;
        Ref<Text> txtName, txtDesc, txtTip, txtBtnSure;
        Ref<CButtonQel> btnSure;
        Ref<RedPointCtrl> redPointCtrl;
    };

    void UpdateUI();
    void FillSlot(Slot& slot, const FaultGuide_Module::FaultGuideVo& vo);
    void AddItem(const Ptr<FaultGuide_Module::FaultGuideVo>& vo);
    void ClearItems();
    void Leave(std::optional<FaultGuide_Module::FuncitonType> area);

    Ref<Text> txtTitle, txtBattleNum, txtExpectBattleNum, txtOtherTip;
    Ref<Button> btnClose;
    Ref<SceneObject> _itemsParent, _itemPool;
    Slot slots[2];
    FaultGuide_Module::FuncitonType type1{}, type2{};
    Ptr<SceneObject> _prefabItem;
    std::deque<Ref<FaultGuide_Item>> _itemPoolQueue;
    std::vector<Ref<FaultGuide_Item>> itemList;
};
