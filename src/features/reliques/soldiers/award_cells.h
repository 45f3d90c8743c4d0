#pragma once

#include <memory>
#include <vector>

#include "features/heroes/bag_item_module.h"
#include "ui/widgets/lists/cell_pool.h"

class Image;
class SceneObject;
class Text;
class Toggle;
class ToggleGroup;

/// The list of items that the soldier award windows show: one selectable cell for each item,
/// whose name and description show while it is chosen, the first chosen on each filling.
class AwardCells {
public:
    struct Award {
        Ptr<BagItem_Module::Item> data;
        Ref<SceneObject> go;
        Ref<Image> background, icon;
        Ref<Text> txtCount;
        Ref<Toggle> toggle;
    };

    /// `root` holds "poolAward", "Background/ScrollView/Viewport/Content" and the labels
    /// "Background/Name" and "Background/Desc"; `countPath` is the count's label in a cell.
    void Init(const Ref<SceneObject>& root, const char* countPath);
    /// Puts every cell back in the pool.
    void Clear();
    /// More than five items sit closer to the top.
    void SetPaddingFor(size_t count);
    /// Skips an id without an item row.
    void Add(int itemId, int count, const std::string& countText);
    /// Chooses the first cell and shows its item, then lays the list out.
    void Finish();
    void ShowLabels(bool shown);

private:
    void ShowItem(const Award& award);

    Ptr<SceneObject> _prefabAward;
    Ref<SceneObject> _poolAward, _awardsParent;
    Ref<Text> _txtName, _txtDesc;
    Ref<ToggleGroup> _awardsGroup;
    const char* countPath = "Count";
    CellPool<Award> awardCells;
    std::vector<Award*> _awards;
};
