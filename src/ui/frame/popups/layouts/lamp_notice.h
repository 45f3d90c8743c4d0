#pragma once

#include "base/ptr.h"

namespace RoDurir::Item {
class PopManager;
}

namespace RoDurir::KoGameFrame::Item {

/// The scrolling notice of a pop-up manager, whose view is loaded once the manager is rooted.
class LampNotice {
public:
    /// Parks a hidden copy of the notice's template under the manager's root once it comes. A
    /// template that fails to load leaves the manager without a notice.
    static void LoadLampNotice(const Ref<RoDurir::Item::PopManager>& panelManeger);
};

}  // namespace RoDurir::KoGameFrame::Item
