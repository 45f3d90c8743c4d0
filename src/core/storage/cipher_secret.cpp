#include "core/storage/cipher_secret.h"

#include <stdexcept>

#include "base/log.h"
#include "core/env/settings.h"
#include "core/storage/crypto.h"
#include "core/storage/file_util.h"
#include "core/storage/file_utils.h"
#include "engine/device/folders.h"
#include "engine/device/private_file.h"

namespace {

constexpr size_t kIvTextBytes = 18;  // 24 characters of Base64

std::string NewKeyText() {
    std::string keyText;
    while (keyText.size() < crypto::kAesKeySize) {
        keyText += crypto::ToBase64(crypto::RandomBytes(crypto::kAesKeySize));
        std::erase_if(keyText, [](char each) { return each == '+' || each == '/' || each == '='; });
    }
    return keyText.substr(0, crypto::kAesKeySize);
}

}  // namespace

CipherSecret::CipherSecret() {
    const Settings& settings = Settings::Instance();
    if (settings.cipherKey.empty() && settings.cipherIv.empty()) {
        AdoptTheInstallations();
    } else if (!Adopt(settings.cipherKey, settings.cipherIv)) {
        throw std::runtime_error("cipherKey needs 32 characters, and cipherIv 24 of Base64");
    }
}

bool CipherSecret::Adopt(const std::string& keyText, const std::string& ivText) {
    const std::string ivBytes = crypto::FromBase64(ivText).value_or("");
    if (keyText.size() != crypto::kAesKeySize || ivBytes.size() < crypto::kAesBlockSize) {
        return false;
    }
    key = keyText;
    iv = ivBytes.substr(0, crypto::kAesBlockSize);
    return true;
}

void CipherSecret::AdoptTheInstallations() {
    const std::string keyText = NewKeyText();
    const std::string ivText = crypto::ToBase64(crypto::RandomBytes(kIvTextBytes));
    Adopt(keyText, ivText);
    if (!folders::AreChosen()) return;  // then the preferences end with this boot too

    const std::string path = folders::Persistent() + "/" + kFileName;
    if (RoDurir::FileUtils::Exists(path)) {
        const std::vector<std::string> lines = RoDurir::FileUtil::readStringsFromFile(path);
        if (lines.size() == 2 && Adopt(lines[0], lines[1])) return;
        logging::Error("{} is damaged; the stored preferences are lost", path);
    }
    logging::Guarded("Keeping the key of the preferences",
                     [&] { WritePrivateFile(path, keyText + '\n' + ivText + '\n'); });
}
