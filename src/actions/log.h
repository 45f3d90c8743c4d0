#pragma once

#include <string_view>

namespace ZiDadiva::CCLog {

/// The library's own remarks, with placeholders as for `Format`. They are deliberately dropped:
/// callers routinely stop what is not running.
template <class... Args>
void Log(std::string_view /*pattern*/, const Args&...) {}

}  // namespace ZiDadiva::CCLog
