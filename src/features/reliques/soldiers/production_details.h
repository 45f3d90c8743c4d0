#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "ui/widgets/lists/cell_pool.h"

class Text;

/// The camp's production, row by row, each time it is unfolded: what the soldiers caught so far
/// make, and what each of the next few catches would add.
class ProductionDetails final : public Component {
public:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct ProductionDetailsItem {
        Ref<SceneObject> go;
        Ref<Text> text1, text2;
    };

    void Rebuild();
    void ParkAll();
    void AddRow(const std::string& first, int firstSize, Color firstColor,
                const std::string& second, int secondSize, Color secondColor);

    bool _inited = false;
    CellPool<ProductionDetailsItem> rowCells;
    std::vector<ProductionDetailsItem*> _currentItemList;
    Ptr<SceneObject> _prefabItem;
    Ref<SceneObject> _pool, content;
    float privilegeBuff = 1;
};
