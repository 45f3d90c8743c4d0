#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/ui/alignment.h"
#include "engine/ui/ui_element.h"

class Toggle;

/// The base of the tab bars: a row or column of toggles, one on, where the chosen tab grows by a
/// factor and the others shrink back. Input is blocked while they move. Its object also carries
/// a `ToggleGroup` and a `SizeFitter`.
class TabScale : public UiElement {
public:
    enum class LayoutType { eHorizontal = 0, eVertical = 1 };
    friend constexpr auto EnumNames(LayoutType) { return std::array{"eHorizontal", "eVertical"}; }

    /// What a tab's part does when the tab turns on or off: (on, the tab's sequence, its seconds).
    using TabAction = Delegate<void(bool, const Tween&, float)>;
    using TabActions = std::vector<std::pair<Ref<UiRect>, TabAction>>;

    void Describe(Fields& fields) override;
    void OnFrame() override;

    /// Turns on the tab of that index among the children with a toggle, and sets the bar up again.
    void RefreshUI(int index);

    LayoutType layoutType = LayoutType::eHorizontal;
    Alignment tabAlignment = Alignment::Bottom;
    Vec2 tabScaleValue{1, 1};
    int activeTabIndex = 0;
    float tabSpacing = 0;
    float _scaleTime = 0;

protected:
    virtual void FindSubObjects(const Ref<SceneObject>& bar) = 0;
    virtual TabActions FindTabSubObjects(const Ref<SceneObject>& tab) = 0;

private:
    void SetUpLayout();
    void SetUpTabs();
    void OnTabChanged(const Ref<Toggle>& toggle, bool on);

    bool _needRebuild = false;
    float _tabInitWidth = 0;
    std::map<const Toggle*, bool> recorded;
    std::map<const Toggle*, TabActions> subObjects;
    std::map<const Toggle*, Delegate<void(bool)>> handlers;
};

/// A tab bar that reports each tab turning on or off by the tab's name.
class TabTool : public TabScale {
public:
    void SetTabChangedCallback(Delegate<void(const std::string&, bool)> callback) {
        _tabChangedCallback = std::move(callback);
    }

protected:
    void FindSubObjects(const Ref<SceneObject>& bar) override;
    TabActions FindTabSubObjects(const Ref<SceneObject>& tab) override;

private:
    Ref<SceneObject> _mask;
    Delegate<void(const std::string&, bool)> _tabChangedCallback;
};
