#pragma once

#include <string>

#include "base/boot.h"

/// Toasts at the centre of the screen.
class FixedTipsManager : public Singleton<FixedTipsManager> {
public:
    void Show(const std::string& value, float y);
};
