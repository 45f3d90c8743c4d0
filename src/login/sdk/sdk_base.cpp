#include "login/sdk/sdk_base.h"

#include "core/log/diagnostic.h"

void SDKBase::LoadAd() {
    Diagnostic::Log("[SDKBase] LoadAd, iType => ");
}
