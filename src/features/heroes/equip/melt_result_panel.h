#pragma once

#include <vector>

#include "base/boot.h"
#include "features/heroes/bag_item_module.h"
#include "ui/frame/windows/panel_base.h"
#include "ui/widgets/lists/cell_pool.h"

class CButtonQel;
class Image;
class Text;

/// The melt's result: the items gained with icon, count and name, and the name and description
/// of the one picked. It shows whatever `Items` holds when it opens.
class MeltResultUICtrl final : public CPanelBase {
public:
    /// Set by the caller before opening; this boot's, so that the items end with the boot.
    static std::vector<Ptr<BagItem_Module::Item>>& Items() {
        return PerBoot<std::vector<Ptr<BagItem_Module::Item>>>();
    }

    void SwitchLanguage() override;

protected:
    void OnInitialize() override;
    void OnOpen() override;

private:
    struct MeltResult {
        Ptr<BagItem_Module::Item> data;
        Ref<SceneObject> go;
        Ref<Image> icon, back;
        Ref<Text> count, name;
        Ref<SceneObject> selected;
        Ref<CButtonQel> btnMask;
    };

    MeltResult& TakeCell();
    void Select(const Ptr<BagItem_Module::Item>& item);

    std::vector<MeltResult*> _results;
    CellPool<MeltResult> cells;
    Ref<SceneObject> _prefabResult;
    Ref<SceneObject> _pool, _content;
    Ref<Text> _txtTitle, Text_Name, Text_Desc;
};
