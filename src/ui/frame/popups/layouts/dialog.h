#pragma once

#include <functional>

#include "ui/frame/popups/layouts/pop_layout.h"

namespace RoDurir::Item {

/// A framework pop-up with a message and a confirm button, and a cancel button unless it only
/// confirms. Each button closes it before its listener runs.
class Dialog final : public PopLayout {
public:
    Dialog(std::string assetBundle, std::string resName, std::string id, bool mode,
           bool only_confirm);

    void NotifyLoaded() override;
    /// At once when the view has loaded, else once it has.
    void setText(const std::string& text);
    void confirm();
    void cancel();

    Delegate<> confirmListener;
    Delegate<> cancelListener;
    bool only_confirm = false;

private:
    void WriteText(const std::string& text);

    std::string text_WaitToSet;
};

/// The framework's confirm/cancel text dialog, which any thread may ask for.
namespace DefaultDialogUtils {

inline constexpr char DefaultDialog_assetBundle[] = "prefab/ui/dialog_confirm_cancel_ui";
inline constexpr char DefaultDialog_resName[] = "Dialog_Confirm_Cancel_UI";

void InitDefaultDialogUI(std::string assetBundle, std::string resName);
/// Shown at once, or as soon as the framework root's pop-ups have their layer. Null, with an
/// error, without a template.
Ptr<Dialog> ShowTxtDialog(const std::string& txt, bool mode, const Delegate<>& confirmCallBack,
                          const Delegate<>& cancelCallBack, bool isSystemDialog = true,
                          bool isBlurBg = true, bool only_confirm = false);
/// The same from any thread, with listeners that the main thread will call. Only the main thread
/// may make a dialog, so from another the request is handed to it whole and none is given back.
Ptr<Dialog> ShowTxtDialogFromAnyThread(const std::string& txt, bool mode,
                                       std::function<void()> confirmCallBack,
                                       std::function<void()> cancelCallBack,
                                       bool isSystemDialog = true, bool isBlurBg = true,
                                       bool only_confirm = false);

}  // namespace DefaultDialogUtils
}  // namespace RoDurir::Item
