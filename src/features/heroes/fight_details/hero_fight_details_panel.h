#pragma once

#include <string>
#include <vector>

#include "features/heroes/shown_role.h"
#include "ui/frame/windows/panel_base.h"
#include "ui/widgets/lists/cell_pool.h"

class CHeroAttribute;
class TabTool;
class Text;

/// Explains a hero's combat power: its total, the share of each source on the first tab, and the
/// hero's main attribute values on the second.
class HeroFightDetails_Panel final : public CPanelBase {
public:
    /// Set by the opener: the hero shown. It keeps the last one.
    static inline ShownRole ShowRole;

    void SwitchLanguage() override;
    void CloseSelf();

protected:
    void OnInitialize() override;
    void OnOpen() override;

private:
    struct PropertyNode {
        Ref<SceneObject> go;
        Ref<Text> _txtProperty, _txtNumber;
    };

    void OnTabBtnClicked(const std::string& tabName, bool isOn);
    void UpdateProperties(int index);
    PropertyNode& TakeLine();
    void ShowFightShares();
    void ShowAttributes();
    static int GetFightNum(int index);

    Ref<SceneObject> _transProperties, _prefabProperty, _propertyPool;
    Ref<Text> _txtTitle, _fightNum;
    Ref<TabTool> _titleTab;
    Ptr<CHeroAttribute> _heroAttribute;  // built at each opening
    CellPool<PropertyNode> lines;
    std::vector<PropertyNode*> _properties;
};
