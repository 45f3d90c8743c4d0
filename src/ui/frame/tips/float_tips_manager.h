#pragma once

#include <string>

#include "base/boot.h"

/// Floating toasts, one at a time from a queue.
class FloatTipsManager : public Singleton<FloatTipsManager> {
public:
    void Show(const std::string& value1, const std::string& value2 = {});
};
