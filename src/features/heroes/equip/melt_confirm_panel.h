#pragma once

#include <vector>

#include "features/heroes/equip/equip_module.h"
#include "ui/frame/windows/panel_base.h"
#include "ui/widgets/lists/cell_pool.h"

class EquipDressItem;
class Text;

/// Asks before pieces of a high quality are melted, and then does what its opener asked: select
/// them in the melt window, melt the whole batch, or first take them off the heroes wearing them.
class MeltConfirmUICtrl final : public CPanelBase {
public:
    enum class Opener { eMeltConfirm = 0, eMeltExecute = 1, eDetial = 2 };

    // Set by the opener; they outlive the window, but `MeltEquips` is cleared when it closes.
    static inline Opener s_opener = Opener::eMeltConfirm;
    static inline std::vector<Ptr<Equip_Module::Equip>> ConfirmEquips;
    static inline std::vector<Ptr<Equip_Module::Equip>> MeltEquips;  // the whole batch

    void OnControlNotify(const Notification& notification) override;
    void SwitchLanguage() override;

protected:
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;

private:
    struct MeltEquip {
        Ref<SceneObject> go;
        Ref<EquipDressItem> equip;
        void SetData(const Ptr<Equip_Module::Equip>& piece);
    };

    MeltEquip& TakeCell();
    void OnConfirm();

    std::vector<MeltEquip*> _equips;
    CellPool<MeltEquip> cells;
    Ref<SceneObject> _prefabMeltEquip;
    Ref<SceneObject> _equipParent, _pool;
};
