#pragma once

/// What the modules hold of one account. Each module that keeps such state enters how to forget
/// it, beside itself; the logout runs them all, so that the next account starts from nothing.
namespace AccountReset {

/// `[[maybe_unused]] const bool entered = AccountReset::Add([] { ... });`
bool Add(void (*forget)());
/// Puts every module back as it was at start-up, in the order in which they were entered.
void Run();

}  // namespace AccountReset
