#pragma once

#include "ui/frame/mvc/module.h"
#include "ui/frame/windows/panel_base.h"

/// The combat-power rise over the lobby's windows. Its senders open window 80 and then tell it the
/// old power as the body and the new one, in decimal, as the type.
class BattleNumFloat_Module final : public FeatureModule<BattleNumFloat_Module> {};

class BattleNumFloat_Panel final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void SwitchLanguage() override {}
    void OnControlNotify(const Notification& notification) override;

protected:
    void OnOpen() override { SwitchLanguage(); }

private:
    void RefreshZhanliUI(int mOldFight, int fighting);

    Ref<SceneObject> ZhanliUpObject;  // carries the rise's EquipFightUpCtrl
};
