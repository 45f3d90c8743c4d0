#include "login/sdk/sdk_manager.h"

REGISTER_COMPONENT(SDKManager);

SDKManager& SDKManager::Instance() {
    return *PerBoot<Ref<SDKManager>>();
}

void SDKManager::OnCreated() {
    PerBoot<Ref<SDKManager>>() = this;
}

bool SDKManager::IsOfficial() const {
    NOT_BUILT("login");
    return false;
}

bool SDKManager::Exit() {
    NOT_BUILT("login");
    return true;
}

void SDKManager::KillProcess() {
    NOT_BUILT("login");
}
