#include "ui/frame/overlay/waiting.h"

namespace RoDurir {

void Waiting::NotifyShow(float, float) {
    NOT_BUILT("ui/frame");
}

void Waiting::NotifyDispose() {
    NOT_BUILT("ui/frame");
}

void Waiting::ForceDispose() {
    NOT_BUILT("ui/frame");
}

}  // namespace RoDurir
