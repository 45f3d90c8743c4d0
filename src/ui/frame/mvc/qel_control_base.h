#pragma once

#include <vector>

#include "base/ptr.h"
#include "ui/frame/mvc/notification.h"

namespace KoMvc::QEMode {

/// What the facade keeps under a name while a window is open, and delivers notifications to.
class QelControlBase : public Object {
public:
    using Names = std::vector<std::string>;

    const std::string& ControlerName() const { return name; }
    void SetControlerName(std::string_view value) { name = value; }

    /// The notifications it listens for. One that is listed twice comes twice.
    virtual Names GetNotifyStr() const { return {}; }
    virtual void Notify(const Notification&) {}
    /// Right after it is registered, and right after it is removed.
    virtual void OnInit() {}
    virtual void OnDispose() {}
    /// Answers a question by name.
    virtual AnyValue GetEvent(std::string_view /*eventName*/) { return {}; }

private:
    std::string name;
};

}  // namespace KoMvc::QEMode
