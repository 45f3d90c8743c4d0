#include "ui/frame/windows/control_base.h"

namespace {

/// The window that swallows all input while a request is awaited. Its view has no panel.
class CommonMask_Control final : public CControlBase {
    void OnCreateEvery() override { ViewObj()->MoveToLast(); }
};

REGISTER_CONTROL(CommonMask_Control);

}  // namespace
