// What the game remembers between starts, preferences.json, as a new start reads it: the stored
// entries, and the remembered login deciphered from them.
#include "engine/device/preferences.h"
#include "core/env/settings.h"
#include "core/storage/save_local_data.h"
#include "fuzz/boot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzBoot boot;
    boot.Restart();  // after the last boot has written what it kept
    boot.WriteData("preferences.json", Text(data, size));
    // The corpus was sealed with this key, so that its values decipher.
    Settings::Instance().cipherKey = "0123456789abcdefghijklmnopqrstuv";
    Settings::Instance().cipherIv = "AAECAwQFBgcICQoLDA0ODxAR";
    SaveLocalData::GetString("qorv_qel_login_account");
    SaveLocalData::GetString("qorv_qel_login_pwd");
    SaveLocalData::GetLong("qorv_qel_login_time");
    SaveLocalData::GetInt("qorv_qel_account_number");
    SaveLocalData::GetInt("qorv_qel_login_isphonenumber");
    SaveLocalDataMgr::Init();
    Preferences::Instance().GetInt("CurLang");
    return 0;
}
