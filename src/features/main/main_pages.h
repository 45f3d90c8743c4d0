#pragma once

#include "ui/widgets/common/small_widgets.h"

#include "engine/ui/ui_element.h"

class CPanelBase;
class GridLayout;
class ScrollRecttransformtBase;

/// Keeps the pager's pages as large as the pager, whatever the screen's shape.
class MainPageCells final : public UiElement {
public:
    void Describe(Fields& fields) override;
    void OnRectChanged() override;

private:
    Ref<GridLayout> grid;
};

/// One page of the lobby's pager: it makes its holder in the pager's strip, loads its view the
/// first time the page is entered, and hands the page's life on to the view's panel. The five
/// pages differ only in the row they are made with.
class MainPageBase : public CUIBase {
public:
    struct Row {
        const char* holder;  // the holder's name in the strip
        const char* view;    // the template of the page's view
        bool initFirst;      // the panel is initialised before it is given the pager
        bool answersEvents;  // the panel is asked the event queries
    };

    MainPageBase(const Row& row, Ref<SceneObject> parent, Ref<ScrollRecttransformtBase> pager);

    const Ref<CPanelBase>& Panel() const { return mCtrl; }
    /// Whether the page's view has a panel of its own, before it is built too. A page that is
    /// still only the notice of one to come has none, and shows nothing.
    bool HasPanel() const;
    const Ref<SceneObject>& Holder() const { return child; }

    void OnInitBefore() override;
    void OnInit() override;
    void OnDispose() override {}
    void OnOpen() override;
    void OnClose() override;
    void OnHandleNotify(const Notification& notification) override;
    void OnChangeLanguage() override;
    AnyValue OnGetEvent(std::string_view eventName) override;

private:
    const Row& row;
    Ref<SceneObject> child;
    Ref<CPanelBase> mCtrl;
    Ref<ScrollRecttransformtBase> mMainScroll;
};

/// Page 0: the hero's equipment.
class MainSectionChar_Panel final : public MainPageBase {
public:
    MainSectionChar_Panel(Ref<SceneObject> parent, Ref<ScrollRecttransformtBase> pager);
};

/// Page 1: soldier catching.
class MainPanel_Section_Four final : public MainPageBase {
public:
    MainPanel_Section_Four(Ref<SceneObject> parent, Ref<ScrollRecttransformtBase> pager);
};

/// Page 2: the battle page.
class MainPanel_Fight final : public MainPageBase {
public:
    MainPanel_Fight(Ref<SceneObject> parent, Ref<ScrollRecttransformtBase> pager);
};

/// Page 3: the reliques.
class MainPanel_Section_Three final : public MainPageBase {
public:
    MainPanel_Section_Three(Ref<SceneObject> parent, Ref<ScrollRecttransformtBase> pager);
};

/// Page 4: the shop, which answers no event query.
class MainSectionShop_Panel final : public MainPageBase {
public:
    MainSectionShop_Panel(Ref<SceneObject> parent, Ref<ScrollRecttransformtBase> pager);
};
