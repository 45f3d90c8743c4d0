#pragma once

#include <map>

#include "ui/frame/windows/panel_base.h"
#include "ui/widgets/lists/cell_pool.h"

class Image;
class Sprite;
class Text;

/// The cages of one jail: each of the chapter's monsters in its own, drawn by its model and dark
/// until it is caught, the big boss in the large one, and the bonus that the chapter gives once
/// all are caught, with its activation.
class SoldierCageUICtrl final : public CPanelBase {
public:
    void SwitchLanguage() override;
    void OnControlNotify(const Notification& notification) override;

protected:
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;

private:
    struct SoldierCage {
        int soldierId = 0;
        Ref<SceneObject> goSoldier;
        Ref<Image> soldierBG, bossBG;
        Ref<SceneObject> go;
        Ref<Text> txtName, txtDate;
        Ref<SceneObject> model, btnMask, VFX;
    };

    void Rebuild();
    void AddCage(int soldierId, bool boss);
    SoldierCage& TakeCage();
    void PlaceModel(SoldierCage& cage);
    void DrawCage(const SoldierCage& cage);
    void AfterActivation();

    Ptr<SceneObject> _prefabSoldierCage;
    CellPool<SoldierCage> cageCells;
    std::map<int, SoldierCage*> _cages;
    int _bigBossCageID = 0;
    Ref<SceneObject> _content, _cagePool, _soldierPool;
    Ref<Text> _txtTitle;
    Ref<SceneObject> prefProperty, transProperties, transBigBossCage, btnActive, activedSign;
    Ptr<Sprite> btnActiveEnabled, btnActiveDisabled;
};
