/*
 * Keeps the callbacks in a list built on first use, so Add may run during other files' static
 * initialisation.
 */
#include "features/social/account_reset.h"

#include <vector>

namespace AccountReset {
namespace {

std::vector<void (*)()>& Entries() {
    static std::vector<void (*)()> entries;
    return entries;
}

}  // namespace

bool Add(void (*forget)()) {
    Entries().push_back(forget);
    return true;
}

void Run() {
    for (const auto forget : Entries()) forget();
}

}  // namespace AccountReset
