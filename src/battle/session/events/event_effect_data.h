#pragma once

#include <string>
#include <vector>

#include "base/delegate.h"
#include "engine/math/vector.h"
#include "ui/frame/mvc/notification.h"
#include "ui/frame/windows/panel_type.h"

/// One effect of a room event, written "type|argument|...", to be applied to the hero when the
/// player picks it.
class EventEffectData {
public:
    /// From the text's fields. `cb` runs after each `Apply`.
    void Init(const std::vector<std::string>& sEff, const Delegate<>& cb = {});
    /// A task's gold flies from `pos`.
    void Apply(Vec3 pos) const;
    /// Throws unless it has that argument, and it is a number.
    int IntArg(int index) const;

    int mType = 0;  // an `E_SERVER_ITEM_TYPE`; any other number does nothing
    std::vector<std::string> mArg;
    Delegate<> mApplyCb;
};

/// One option of a demon or task event.
struct DemonEffectItemData {
    std::string mDesc;
    std::vector<EventEffectData> mDataList;
    bool mCanLeave = false;  // it only leaves the event
};

/// What an event window tells the room builder as it closes.
struct EventCloseTransfer {
    PanelType windowid = WindowID_Invaild;
    AnyValue data;
};
