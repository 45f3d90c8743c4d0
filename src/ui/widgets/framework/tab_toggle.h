#pragma once

#include <string>

#include "ui/frame/windows/ui_panel.h"

namespace RoDurir::Item {

/// The view of a tab button: its name in an off and an on text, and a red point, which binding
/// finds by the names "TextOff-Name", "TextOn-Name" and "RedPoint".
class TabToggle : public NBUIBehaviour {
public:
    /// Into both texts.
    void SetName(const std::string& name);
    /// The on text's; empty without one.
    std::string GetName() const;
    void SetRedPointVisible(bool isVisible);

    Ref<SceneObject> nameTextOffGo;
    Ref<SceneObject> nameTextOnGo;
    Ref<SceneObject> redPointGo;
};

}  // namespace RoDurir::Item
