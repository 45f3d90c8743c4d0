#pragma once

#include <deque>
#include <functional>
#include <list>
#include <map>
#include <string>

#include "assets/resource_manager.h"
#include "engine/scene/routine.h"
#include "engine/ui/pointer/pointer_handlers.h"
#include "engine/ui/text/input_field.h"
#include "engine/ui/ui_element.h"
#include "ui/frame/mvc/notification.h"

class Animator;
class Camera;
class CButtonQel;
class Image;
class Sprite;
class Text;

/// One reward of a list: an item or a piece of equipment, with its count or its stars.
class AwardOne_Panel : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;

    /// Types 1 and 2 are items, 3 equipment; another changes only the id.
    void Init(int type, int id, int count);
    int Id() const { return id; }

private:
    void ShowStars(int level);

    Ref<Image> image_BG;
    Ref<Image> Image_Icon;
    Ref<Text> Text_Count;
    Ref<SceneObject> transStars;
    int id = 0;
    int type = 0;
    Ref<CButtonQel> Button_Desc;
    Ptr<Sprite> defaultBG;
};

/// A "tap to close" hint that pulses, and its close button.
class Tap_Close_Panel : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;

    /// Showing plays the hint again.
    void Show(bool show);

    Delegate<> OnClose;

private:
    void Play();

    Ref<SceneObject> child;
    Ref<CButtonQel> Button_Close;
    Ref<Text> Text_Content;
};

/// Lets a touch through while telling who listens where it was; with no finger down, it counts
/// as hit.
class MaskFiltersUI : public Component, public HitFilter {
public:
    bool AcceptsHit(Vec2 screenPoint) override;

    Delegate<void(Vec2)> CallBack;
};

/// A bubble of description beside a point, and the layer that closes it at the next touch.
class DescriptionPop_Panel : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;

    /// `pos` is in the world of the interface camera.
    void Show(const std::string& title, const std::string& text, Vec2 pos, bool showAnim = false);
    void Hide();
    Vec3 ScreenToWorld(Vec3 point) const;
    Vec3 WorldToScreen(Vec3 point) const;

    /// Breaks a text into lines of `maxChar` characters; outside the China edition a word is
    /// never cut.
    static std::string BreakLines(const std::string& text, int maxChar);

    float mOffsetY = 0;
    float mEdgeX = 10;
    int mMaxChar = 15;

private:
    void HideAt(Vec2) { Hide(); }

    Ref<SceneObject> mDesc;
    Ref<SceneObject> mHide;
    Ref<MaskFiltersUI> mMaskFilter;
    Ref<Text> mTitle;
    Ref<Text> mText;
    Ref<SceneObject> mArrow;
    Ref<Animator> mAnim;
    Ref<Camera> mUICamera;
    float mRightX = 0;
};

/// Stretches its own rectangle, or each child's, over its parent.
class BeParentFromSelf : public Component {
public:
    enum class Identity { eChild = 0, eParent = 1 };
    friend constexpr auto EnumNames(Identity) { return std::array{"eChild", "eParent"}; }

    void Describe(Fields& fields) override { fields("identity", identity); }
    void Expand();

    Identity identity = Identity::eChild;
};

class CommonFindChild : public Component {
public:
    /// Directly below first, then depth first; none when nothing has the name.
    static Ref<SceneObject> FindChild(const Ref<SceneObject>& trans, std::string_view goName);
};

/// The base of a page or a section inside a window, driven by the window.
class CUIBase {
public:
    explicit CUIBase(Ref<SceneObject> parent) : mParent(std::move(parent)) {}
    virtual ~CUIBase() = default;

    void InitBefore() { OnInitBefore(); }
    void Init() { OnInit(); }
    void Dispose() { OnDispose(); }
    void Open() { OnOpen(); }
    void Close() { OnClose(); }
    void HandleNotify(const Notification& notification) { OnHandleNotify(notification); }

    virtual void OnInitBefore() {}
    virtual void OnInit() = 0;
    virtual void OnDispose() = 0;
    virtual void OnOpen() = 0;
    virtual void OnClose() = 0;
    virtual void OnHandleNotify(const Notification& notification) = 0;
    virtual void OnChangeLanguage() = 0;
    virtual AnyValue OnGetEvent(std::string_view) { return {}; }

protected:
    Ref<SceneObject> mView;
    Ref<SceneObject> mParent;
};

/// Fits a camera to the screen once, and goes.
class GameCamera_Control : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStarted() override;

private:
    Ref<Camera> mCamera;
};

/// A text field that tells when it gains the focus.
class InputField_Control : public InputField {
public:
    void OnFocused() override;

    Delegate<> OnSelectAction;
};

/// Loads one asset, and hands it over a frame later.
class LoadAssetSync_Control : public Component {
public:
    template <class T>
    static Ref<LoadAssetSync_Control> Load(const std::string& path,
                                           Delegate<void(Ptr<T>)> complete);

    bool Complete() const { return bComplete; }
    void Dispose() { Node()->Destroy(); }

private:
    template <class T>
    Routine Run(std::string path, Delegate<void(Ptr<T>)> complete);

    bool bComplete = false;
};

template <class T>
Ref<LoadAssetSync_Control> LoadAssetSync_Control::Load(const std::string& path,
                                                       Delegate<void(Ptr<T>)> complete) {
    if (!complete) return nullptr;
    const Ref<SceneObject> holder = SceneObject::Create("LoadSyncCtrl.Load[" + path + "]");
    const Ref<LoadAssetSync_Control> control = holder->AddComponent<LoadAssetSync_Control>();
    control->StartRoutine(control->Run<T>(path, std::move(complete)), "load");
    return control;
}

template <class T>
Routine LoadAssetSync_Control::Run(std::string path, Delegate<void(Ptr<T>)> complete) {
    const Ptr<T> asset = ResourceManager::LoadAsset<T>(path);
    co_await NextFrame();
    bComplete = true;
    complete(asset);
    Dispose();
}

/// A page of a paged panel list.
class ScrollPanel {
public:
    virtual ~ScrollPanel() = default;

    const Ref<SceneObject>& Obj() const { return m_obj; }
    void SetObj(Ref<SceneObject> value) { m_obj = std::move(value); }
    int No() const { return m_No; }
    void SetNo(int value) { m_No = value; }
    const Ref<Image>& ImgPanel() const { return m_imgPanel; }
    /// None when the page's object is not an interface rectangle.
    UiRect* m_rectransform() const { return m_obj ? UiRect::Find(*m_obj) : nullptr; }

    void OnInit(int no) {
        m_No = no;
        Init();
    }
    void OnInit() { Init(); }
    void OnUpdate() { Update(); }

protected:
    virtual void Init() = 0;
    virtual void Update() = 0;

    Ref<SceneObject> m_obj;
    int m_No = 0;
    Ref<Image> m_imgPanel;
};

/// The base of the controllers of paged panels: a pool of pages made from a template.
template <class T>
requires std::derived_from<T, ScrollPanel>
class ScrollPanelCtrl : public Component {
public:
    void OnInit() { Init(); }
    void UpdateUI() { OnUpdate(); }
    void SetScrollVector(int vector) { m_ScrollVector = vector; }

    /// A page of the pool or a new one, on `obj` or a new copy of the template.
    std::shared_ptr<T> Spawn(const Ref<SceneObject>& obj) {
        std::shared_ptr<T> panel = Spawn();
        panel->SetObj(
            obj ? obj : copyPanel->Instantiate(ParentOfPanels ? ParentOfPanels->Node() : Node()));
        UiRect::Of(panel->Obj())->SetSize(panelSize);
        return panel;
    }
    std::shared_ptr<T> Spawn() {
        if (panelPool_Queue.empty()) return std::make_shared<T>();
        std::shared_ptr<T> panel = panelPool_Queue.front();
        panelPool_Queue.pop_front();
        return panel;
    }
    void Despawn(const std::shared_ptr<T>& panel) {
        panelPool_Queue.push_back(panel);
        if (panel->Obj() && PanelPool) panel->Obj()->SetParent(PanelPool);
    }

    int PANEL_MAX_COUNT = 0;
    int PANEL_COUNT_SAMETIME = 0;
    Ref<UiRect> centerArea;
    Ref<UiRect> visibleArea;
    Ref<UiRect> ParentOfPanels;
    Ref<SceneObject> copyPanel;
    Ref<SceneObject> PanelPool;
    Delegate<> scrollFinish_Callback;

protected:
    virtual void Init() {
        m_ScrollPanelList.clear();
        m_linkedList.clear();
        panelPool_Queue.clear();
        if (centerArea) {
            centerArea->Node()->SetLocalPosition({});
            panelSize = centerArea->Size();
        }
        if (ParentOfPanels) {
            ParentOfPanels->SetSize({panelSize.x * PANEL_MAX_COUNT, panelSize.y});
            ParentOfPanels->Node()->SetActive(false);
        }
        PANEL_NO = 0;
    }
    virtual void OnUpdate() {}

    int m_ScrollVector = 0;
    float m_ScrollTime = 0;
    Vec2 panelSize;
    int PANEL_NO = 0;
    std::map<int, std::shared_ptr<T>> m_ScrollPanelList;
    std::list<std::shared_ptr<T>> m_linkedList;
    std::shared_ptr<T> m_firstPanel;
    std::shared_ptr<T> m_lastPanel;
    bool m_bHasReset = false;
    std::deque<std::shared_ptr<T>> panelPool_Queue;
};
