/*
 * Builds the confirm/cancel text dialog on top of PopLayout and offers two ways to ask for one.
 * ShowTxtDialog takes the template names kept per boot, fills in a Dialog's listeners and flags
 * and passes it to Display, which shows it or first waits for the system manager's root. Text set
 * before the view has loaded is parked, and NotifyLoaded writes it and wires the buttons. The
 * variant for other threads queues the same call on the main thread.
 */
#include "ui/frame/popups/layouts/dialog.h"

#include "base/log.h"
#include "config/data_table_mgr.h"
#include "core/framework/system_manager.h"
#include "engine/ui/text/text.h"
#include "ui/frame/popups/layouts/pop_manager.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/layout/utility_widgets.h"

namespace RoDurir::Item {
namespace {

constexpr float kConfirmBesideCancelX = 138;
constexpr int kConfirmText = 200001;
constexpr int kCancelText = 200002;

// These names serve until InitDefaultDialogUI replaces them for the rest of the boot.
struct DefaultTemplate {
    std::string assetBundle = DefaultDialogUtils::DefaultDialog_assetBundle;
    std::string resName = DefaultDialogUtils::DefaultDialog_resName;
};

Ref<VuzavErizevo::GameObjectList> ObjectList(const Ref<SceneObject>& view) {
    return view ? view->GetComponent<VuzavErizevo::GameObjectList>() : nullptr;
}

/// A button's word in the player's language. Until the tables have loaded, as for a dialog of the
/// update before them, the view's own word stands.
void Label(const Ref<SceneObject>& button, int textId) {
    const std::string word = CommonText(textId);
    const Ref<SceneObject> label = button->Find("fg/Text");
    if (!word.empty() && label)
        if (const Ref<Text> text = label->GetComponent<Text>()) text->SetText(word);
}

/// A system dialog waits for the framework root's pop-ups to have their layer.
Routine ShowOnceRooted(Ptr<Dialog> dialog) {
    // The coroutine takes the dialog by value, so it holds it for as long as the wait lasts. The
    // wait also ends if there is no system manager at all.
    const Ref<PopManager> system = PopManager::System();
    auto rooted = Until([system] { return !system || system->PopRoot; });
    co_await rooted;
    dialog->show();
}

void Display(const Ptr<Dialog>& dialog, const std::string& txt) {
    // The text goes first: if the view loads within show(), NotifyLoaded already finds it parked.
    dialog->setText(txt);
    const Ref<PopManager> system = PopManager::System();
    // PopLayout::show parents the layout to PopRoot and takes its layer from it, so a system
    // dialog asked for earlier is put off.
    if (dialog->IsSystemDialog && system && !system->PopRoot) {
        if (const Ref<SystemManager> root = SystemManager::getInstance()) {
            root->StartRoutine(ShowOnceRooted(dialog));
            return;
        }
    }
    dialog->show();
}

}  // namespace

// The base starts out as a non-system layout; ShowTxtDialog sets IsSystemDialog afterwards, before
// show() picks a manager by it.
Dialog::Dialog(std::string assetBundle, std::string resName, std::string id, bool mode,
               bool only_confirm)
    : PopLayout(std::move(assetBundle), std::move(resName), std::move(id), mode, false),
      only_confirm(only_confirm) {}

// Before the load a later text replaces the parked one, and an empty one counts as nothing parked,
// so the view's own text stays.
void Dialog::setText(const std::string& text) {
    if (IsInited) {
        WriteText(text);
    } else {
        text_WaitToSet = text;
    }
}

void Dialog::WriteText(const std::string& text) {
    const Ref<VuzavErizevo::GameObjectList> list = ObjectList(prefab_GameObject);
    const Ref<Text> content = list ? list->Find<Text>("content") : nullptr;
    if (content && content->GetText() != text) content->SetText(text);
}

// Runs from OnViewLoaded with IsInited already true, so a callback that calls setText writes
// directly. This override replaces the base one and must therefore run the callbacks itself. A
// parked text is written after them and wins over theirs.
void Dialog::NotifyLoaded() {
    RunLoadedCallbacks();
    if (!text_WaitToSet.empty()) WriteText(std::exchange(text_WaitToSet, {}));
    const Ref<VuzavErizevo::GameObjectList> list = ObjectList(prefab_GameObject);
    if (!list) return;
    if (const Ref<SceneObject> confirmButton = list->Find("confirm")) {
        confirmButton->SetActive(true);
        Vec3 at = confirmButton->LocalPosition();
        // Alone, the confirm button is centred at x 0; beside cancel it stands at 138. Its y and z
        // stay as the view has them.
        at.x = only_confirm ? 0 : kConfirmBesideCancelX;
        confirmButton->SetLocalPosition(at);
        Label(confirmButton, kConfirmText);
        if (const Ref<CButtonQel> button = confirmButton->GetComponent<CButtonQel>())
            button->onClick = {this, &Dialog::confirm};
    }
    if (const Ref<SceneObject> cancelButton = list->Find("cancel")) {
        cancelButton->SetActive(!only_confirm);
        Label(cancelButton, kCancelText);
        if (const Ref<CButtonQel> button = cancelButton->GetComponent<CButtonQel>())
            button->onClick = {this, &Dialog::cancel};
    }
}

void Dialog::confirm() {
    // Copied because dispose() may drop the last hold on this dialog; after it no member is
    // touched.
    const Delegate<> listener = confirmListener;
    dispose();
    listener();
}

void Dialog::cancel() {
    const Delegate<> listener = cancelListener;
    dispose();
    listener();
}

namespace DefaultDialogUtils {

void InitDefaultDialogUI(std::string assetBundle, std::string resName) {
    PerBoot<DefaultTemplate>() = {std::move(assetBundle), std::move(resName)};
}

Ptr<Dialog> ShowTxtDialog(const std::string& txt, bool mode, const Delegate<>& confirmCallBack,
                          const Delegate<>& cancelCallBack, bool isSystemDialog, bool isBlurBg,
                          bool only_confirm) {
    const DefaultTemplate& view = PerBoot<DefaultTemplate>();
    if (view.assetBundle.empty() || view.resName.empty()) {
        logging::Error("DefaultDialogUtils.ShowTxtDialog assetBundle:{} resName:{}",
                       view.assetBundle, view.resName);
        return nullptr;
    }
    // The modal flag passed here is a placeholder, overwritten by the caller's below.
    auto dialog = New<Dialog>(view.assetBundle, view.resName, "", true, only_confirm);
    dialog->confirmListener = confirmCallBack;
    dialog->cancelListener = cancelCallBack;
    dialog->mode = mode;
    dialog->IsSystemDialog = isSystemDialog;
    if (isSystemDialog) dialog->priority = 0;
    // It stays visible when another pop-up loads above it, as HandPreDialogState hides just the
    // layouts with this flag set.
    dialog->HideWhenNewDialog = false;
    dialog->isBlurBackGround = isBlurBg;
    // Comes last because showing reads the manager choice, priority and blur flag set above.
    Display(dialog, txt);
    return dialog;
}

Ptr<Dialog> ShowTxtDialogFromAnyThread(const std::string& txt, bool mode,
                                       std::function<void()> confirmCallBack,
                                       std::function<void()> cancelCallBack, bool isSystemDialog,
                                       bool isBlurBg, bool only_confirm) {
    // Captures copies, since a queued call runs after the caller's references may have gone.
    const auto show = [=] {
        return ShowTxtDialog(txt, mode, Delegate<>::Unowned([confirmCallBack] {
                                 if (confirmCallBack) confirmCallBack();
                             }),
                             Delegate<>::Unowned([cancelCallBack] {
                                 if (cancelCallBack) cancelCallBack();
                             }),
                             isSystemDialog, isBlurBg, only_confirm);
    };
    if (SystemManager::IsInMainThead()) return show();
    SystemManager::AddTaskInMainThread([show] { show(); });
    return nullptr;
}

}  // namespace DefaultDialogUtils
}  // namespace RoDurir::Item
