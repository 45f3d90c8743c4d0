#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/delegate.h"
#include "ui/frame/mvc/module.h"
#include "ui/frame/windows/panel_base.h"

class CButtonQel;
class GridLayout;
class Sprite;
class Text;
class ToggleGroup;

/// One reward of the harvest window, ready to show.
struct HarvestItem {
    std::string name;
    std::string count;  // already formatted
    Ptr<Sprite> icon;
    Ptr<Sprite> backIcon;  // may be none
    std::string desc;      // may hold backslash escapes
};

/// The one pending list of the harvest window.
class HarvestPanel_Module final : public FeatureModule<HarvestPanel_Module> {
public:
    struct ModuleData {
        using HarvestItem = ::HarvestItem;

        std::string title;
        std::string sure;  // the confirm button's caption
        Delegate<> callback;
        Delegate<> closeCallBack;  // runs at most once for each request
        std::vector<HarvestItem> items;
    };

    /// An entry from the tables for an award type (1 or 2 item, 3 equipment, 9 skin). None for an
    /// item or equipment without a row; an empty entry for any other type or a missing skin.
    static std::optional<HarvestItem> CreateHarvestItem(int type, int id, int count);

    ModuleData& GetModuleData() { return moduleData; }
    void ResetModuleData(std::string title, std::string sure, std::vector<HarvestItem> items,
                         Delegate<> callback, Delegate<> closeCallBack);

private:
    ModuleData moduleData;
};

/// Shows the rewards of the pending list, one of them selected with its description.
class Harvest_Panel final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void SwitchLanguage() override {}

protected:
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void AddEntry(const HarvestItem& item);
    void OnOk();
    void OnCloseButton();

    Ref<Text> title;
    Ref<Text> desc;
    Ref<CButtonQel> btn_ok;
    Ref<CButtonQel> btn_close;
    Ref<GridLayout> content;
    Ref<SceneObject> backGround;  // around the description, which it fits
    Ref<SceneObject> copyItem;
    Ref<ToggleGroup> toggleGroup;
};
