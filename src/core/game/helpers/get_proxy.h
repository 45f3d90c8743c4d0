#pragma once

#include "base/log.h"
#include "core/util/singletons.h"
#include "ui/frame/mvc/ui_frame.h"

namespace RoDurir::Utility::CommonFunction {

/// The module that the facade keeps under the name of class `T`. A missing one is an error.
template <class T>
Ptr<T> GetProxy() {
    const std::string name = singletons::ShortName(typeid(T));
    Ptr<T> proxy = CUIFrame::GetModule(name).template As<T>();
    if (!proxy) logging::Error("{}未注册", name);
    return proxy;
}

}  // namespace RoDurir::Utility::CommonFunction
