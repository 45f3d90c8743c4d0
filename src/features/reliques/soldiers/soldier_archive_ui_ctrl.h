#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/frame/windows/panel_base.h"
#include "ui/widgets/lists/cell_pool.h"

class Image;
class Text;
class Toggle;
class ToggleGroup;

/// Every kind of monster in a grid of framed icons, narrowed to all, those not yet caught or the
/// caught ones, with the count caught and the chosen kind's detail: what it makes once caught, or
/// where it lives and the power it takes, with the way to the battle page.
class SoldierArchiveUICtrl final : public CPanelBase {
public:
    void SwitchLanguage() override;

protected:
    void OnInitialize() override;
    void OnOpen() override;

private:
    struct Icon {
        int soldierId = 0;
        Ref<SceneObject> go;
        Ref<Toggle> toggle;
        Ref<Image> icon, imgBackground, select;
    };
    struct Product {
        Ref<SceneObject> go;
        Ref<Image> imgQuality, imgIcon, imgItem;
        Ref<Text> txtEfficiency;
        std::string data;
    };
    struct Sort {
        Ref<SceneObject> go;
        Ref<Toggle> toggle;
        Ref<Text> txtWay;
        Ref<SceneObject> line;
        std::function<void()> callback;
        std::string textOn = "#FFBB4F";
        std::string textOff = "white";
        std::string text;
        Ref<SceneObject> imgBackground;
    };

    void AddSort(int textId, std::function<void()> filter);
    void DrawSort(const Sort& sort);
    void BuildIcons(const std::vector<int>& ids);
    Icon& TakeIcon(int id);
    void Filter(const std::function<bool(int)>& shows);
    void Refresh();
    void ShowDetail(int id);
    static void DrawProduct(Product& product);

    Ptr<SceneObject> _prefabIcon, _prefabProduct, _prefabSort;
    CellPool<Icon> iconCells;
    std::map<int, Icon*> _icons;
    CellPool<Product> productCells;
    std::vector<Product*> _products;
    std::vector<std::unique_ptr<Sort>> _sorts;
    int _initSoldierId = 0;
    Ref<SceneObject> _productsPool, _productsParent, _sortsParent, _archiveDetail;
    Ref<Text> _archiveTxtCatchCount, _archiveDesc, _archiveLockWay, _archiveName, _txtFighting;
    Ref<SceneObject> _archiveLock, _archiveUnlock, _iconPool, _iconsParent;
    Ref<ToggleGroup> _iconsGroup;
};
