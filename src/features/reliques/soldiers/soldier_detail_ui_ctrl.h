#pragma once

#include <map>
#include <vector>

#include "ui/frame/windows/panel_base.h"

class CButtonQel;
class Text;

/// One kind of monster: its name and model, where it lives, what catching it takes, and either
/// the day it was caught or whether the hero is strong enough to go and catch it.
class SoldierDetailUICtrl final : public CPanelBase {
public:
    /// The monster that the next opening shows; the cage window sets it first.
    static int& ShowSoldierId();

    void SwitchLanguage() override;

protected:
    void OnInitialize() override;
    void OnOpen() override;

private:
    struct Soldier {
        int id = 0;
        Ref<SceneObject> model;
    };
    struct Shown {
        int soldierId = 0;
    };

    Soldier TakeModel(int id);

    std::map<int, Soldier> _dicSoldiers;  // idle models, one for each id at most
    std::vector<Soldier> _soldiers;
    Ref<SceneObject> _poolSoldiers, _modelParent;
    Ref<Text> _txtName, _txtPlace, _txtRequire, _txtFightingCanGo, _txtFightingCanNotGo;
    Ref<Text> _txtCatchDate, _txtCatchText;
    Ref<SceneObject> _btnFightingCanGo, _btnFightingCanNotGo, _btnCatchDate;
};
