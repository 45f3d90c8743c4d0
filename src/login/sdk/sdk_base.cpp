/*
 * Gives LoadAd a default that logs and loads no advert.
 */
#include "login/sdk/sdk_base.h"

#include "base/log.h"

void SDKBase::LoadAd() {
    logging::Info("[SDKBase] LoadAd, iType => ");
}
