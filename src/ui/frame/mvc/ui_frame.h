#pragma once

#include "ui/frame/mvc/module.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/qel_control_base.h"

namespace KoMvc::QEMode {

/// The facade that ties the features to their windows: it makes the modules, keeps the controls of
/// the open windows, and delivers notifications to them.
class CUIFrame {
public:
    /// Makes every feature module and opens the first window. Only a boot's first call acts.
    static void Start();

    /// Calls the controls that listen for `name` as of now, in the order in which they began to.
    /// What one of them throws ends the delivery and reaches the sender.
    static void SendNotification(std::string_view name, AnyValue body = {}, std::string type = {},
                                 int index = 1);
    static void NotifyObservers(const Notification& notification);

    /// Does nothing when the control's name is taken.
    static void CreateControl(const Ptr<QelControlBase>& control);
    static Ptr<QelControlBase> GetControl(std::string_view name);
    static Ptr<QelControlBase> DeleteControl(std::string_view name);

    /// Replaces any module of that name. The feature modules are not kept here.
    static void CreateModule(const Ptr<ModuleBase>& module);
    static Ptr<ModuleBase> GetModule(std::string_view name);
    static Ptr<ModuleBase> DeleteModule(std::string_view name);

    /// Forgets every control and module without telling them.
    static void Dispose();
};

}  // namespace KoMvc::QEMode

using KoMvc::QEMode::CUIFrame;
