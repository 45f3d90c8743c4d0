#pragma once

#include <string>

/// Which game server the client talks to. The build's mode decides; only a development build can
/// be switched, and keeps its choice in a file.
namespace SvrEnvSetting {

/// The file may hold any other number too.
enum SvrEnv : int { DEV_ENV, TEST_ENV, RELEASE_ENV, PRERELEASE_ENV, VERIFY_ENV };

SvrEnv getDefaultEnv();
SvrEnv getSvrEnv();
void setSvrEnv(SvrEnv value);
/// Makes the file, with the default, when it is missing.
void initSvrEnv();

/// For an unknown environment these give "", 443 and "".
std::string getSvrAddress();
int getSvrPort();
std::string getCacheIpPortFilePath();

bool isDevEnv();
bool isReleaseEnv();

}  // namespace SvrEnvSetting
