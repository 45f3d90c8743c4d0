#pragma once

#include <utility>

/// Makes a call when its scope is left, also by an exception. The call must not throw.
template <class Call>
class ScopeExit {
public:
    explicit ScopeExit(Call call) : call(std::move(call)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { call(); }

private:
    Call call;
};
