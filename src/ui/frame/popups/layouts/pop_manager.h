#pragma once

#include <typeindex>
#include <vector>

#include "base/delegate.h"
#include "engine/scene/routine.h"
#include "engine/ui/pointer/pointer_handlers.h"
#include "ui/frame/popups/layouts/pop_layout.h"

namespace RoDurir::Item {

/// Keeps the open pop-ups of one layer in order of priority, the top one last. It gives each its
/// background, hides those beneath a new one, closes a non-modal one touched outside, and puts
/// the shared blurred picture beneath the topmost pop-up that wants one.
class PopManager final : public Object {
public:
    /// The framework root's own, for system dialogs. Its root is the game's topmost pop-up layer.
    static Ref<PopManager> System();
    /// The first system pop-up of this id, or none, also before the system's manager is made.
    static Ref<PopLayout> FindSystemPopup(std::string_view id);
    /// Roots the framework root's manager on the game's pop-up layer, above every window.
    static void InitSystem();
    /// The current stage's, when there is one.
    static Ref<PopManager> OfCurrentStage();
    /// Set by the stage runner: how to find the current stage's manager.
    static void SetStageLookup(Ref<PopManager> (*lookup)());

    /// Loads the shared blur background under the root when blur is on.
    void Initialize(const Ref<SceneObject>& rootTransform);

    Ptr<PopLayout> AddPopPanel(const Ptr<PopLayout>& layout);
    void RemovePopPanel(const Ptr<PopLayout>& layout);

    Ref<PopLayout> GetTopPopLayout() const;
    bool IsTopPopLayout(const Ref<PopLayout>& layout) const;
    int GetPoplayoutCount() const { return static_cast<int>(popPanelList.size()); }
    int getPopCount() const { return GetPoplayoutCount(); }
    const std::vector<Ptr<PopLayout>>& getPanelList() const { return popPanelList; }
    /// The first whose own class is exactly `type`.
    Ref<PopLayout> GetPopLayoutByType(std::type_index type) const;
    Ref<PopLayout> FindFirstPopLayoutByID(std::string_view id) const;
    bool HasPopPanel(const Ref<PopLayout>& layout) const;

    /// Takes the blurred picture again for what is left, when blur is on and wanted.
    void RemoveMask(bool isBlur);
    /// Hides what lies beneath a pop-up whose view has just loaded.
    void HandPreDialogState();
    void TouchOutOfBounds(const PointerEvent& event);
    /// Disposes every layout, the top first.
    void RemoveAllDialog();
    /// Makes a blurred system dialog's background once the frame has been drawn.
    Routine IOSCreateMask(Ptr<PopLayout> layout);

    const Ref<SceneObject>& BlurBG() const { return _blurBG; }
    void SetBlurBG(const Ref<SceneObject>& value) { _blurBG = value; }
    bool CurStageShown() const { return _curStageShowState; }
    void SetCurStageShown(bool value) { _curStageShowState = value; }

    Delegate<void(const Ref<PopLayout>&)> PopToTopCallBack;
    Delegate<> PopEmptyCallBack;
    Delegate<> HideCurStageDelegate;
    Delegate<> ShowCurStageDelegate;
    /// The scrolling notice's view, parked hidden under the root once its template has come.
    const Ref<SceneObject>& LampNoticeView() const { return _lampNotice; }
    void SetLampNoticeView(const Ref<SceneObject>& view) { _lampNotice = view; }

    bool isOpenBlur = true;
    Ref<SceneObject> PopRoot;

private:
    void ResetLayoutDepth(int index);
    void CreateMaskBG(const Ptr<PopLayout>& layout);
    void CreateMask(const Ptr<PopLayout>& layout);
    int IndexOf(const Ref<PopLayout>& layout) const;

    std::vector<Ptr<PopLayout>> popPanelList;
    bool _curStageShowState = true;
    Ref<SceneObject> _blurBG;
    Ref<SceneObject> _lampNotice;
};

/// Hears the presses on a pop-up's layout object for its manager.
class PopOutsideTouch final : public Component, public PressHandler {
public:
    void OnPointerDown(const PointerEvent& event) override;

    Ref<PopManager> manager;
};

}  // namespace RoDurir::Item
