#pragma once

#include <span>
#include <string_view>

#include "ui/frame/windows/panel_type.h"

/// The nodes that hold the windows. Their stacking is that of the boot scene, not of this list.
enum class LayerType {
    eRoot,
    eInGame,
    eFront,
    eFrontEvent,
    eFront2,
    eFront3,
    ePanelTips,
    eFrontMask,
    eFrontNet,
    eFrontTopMost
};

/// The fixed table of the windows.
namespace GamePanelList {

/// When a window may open.
enum class EPanelUseRange {
    eLobby,
    eBattle,
    eBoth,
    eOther,  // at any time too, but it is in no list of open windows and raises no events
};

struct WindowData {
    PanelType id;
    std::string_view idName;
    std::string_view ClassName;  // of its control
    std::string_view view;       // its template, below "uipanel/"
    EPanelUseRange UseRange;
    LayerType layer;
    bool isPop = false;  // its view goes inside a pop container
};

std::span<const WindowData> windowClass();
/// Throws for an id without a row.
const WindowData& Row(PanelType id);
LayerType GetWindowLayerType(std::string_view className);
bool GetWindowPop(std::string_view className);

}  // namespace GamePanelList
