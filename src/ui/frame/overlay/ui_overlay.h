#pragma once

#include <string>

namespace RoDurir {

/// The tips that the framework shows above every window.
class UIOverlay {
public:
    static void ShowCommonTips(const std::string& text, bool isShowMiddle = false);
    static void ShowTipsFloat(const std::string& text, bool isShowMiddle = false);
};

}  // namespace RoDurir
