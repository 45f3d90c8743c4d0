#pragma once

#include <vector>

#include "base/boot.h"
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

    /// Set by the opener; it outlives the window, but `MeltEquips` is cleared when it closes.
    struct Asked {
        Opener s_opener = Opener::eMeltConfirm;
        std::vector<Ptr<Equip_Module::Equip>> ConfirmEquips;
        std::vector<Ptr<Equip_Module::Equip>> MeltEquips;  // the whole batch
    };
    /// This boot's request, so that the pieces it holds end with the boot.
    static Asked& Request() { return PerBoot<Asked>(); }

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
