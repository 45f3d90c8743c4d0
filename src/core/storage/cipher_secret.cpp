/*
 * Settles one key and vector at construction, from the settings if they give any, else from a pair
 * kept for this installation. For the latter it first adopts a fresh pair, then looks in the
 * secret service and in a file, and lets a kept pair of the right form replace the fresh one. Each
 * source ends in `Adopt`, which changes both fields or neither.
 */
#include "core/storage/cipher_secret.h"

#include <stdexcept>

#include "base/log.h"
#include "base/text.h"
#include "core/env/settings.h"
#include "core/storage/crypto.h"
#include "core/storage/file_util.h"
#include "core/storage/file_utils.h"
#include "engine/device/folders.h"
#include "engine/device/private_file.h"
#include "engine/device/secret_store.h"

namespace {

// 18 bytes encode without padding, 18 / 3 * 4 = 24; `IvOf` uses the first 16.
constexpr size_t kIvTextBytes = 18;  // 24 characters of Base64
constexpr const char* kSecretLabel = "Brightmoor: the key of the remembered preferences";

std::string NewKeyText() {
    std::string keyText;
    // 32 random bytes give 44 characters, of which the filter keeps letters and digits only. If
    // fewer than 32 are left, another batch is appended, and the surplus is cut off at the end.
    while (keyText.size() < crypto::kAesKeySize) {
        keyText += crypto::ToBase64(crypto::RandomBytes(crypto::kAesKeySize));
        std::erase_if(keyText, [](char each) { return each == '+' || each == '/' || each == '='; });
    }
    return keyText.substr(0, crypto::kAesKeySize);
}

/// The vector's bytes, where both texts have the form that `kSettingsForm` tells.
std::optional<std::string> IvOf(const std::string& keyText, const std::string& ivText) {
    // Undecodable text becomes empty and so fails the length test below.
    const std::string ivBytes = crypto::FromBase64(ivText).value_or("");
    if (keyText.size() != crypto::kAesKeySize || ivBytes.size() < crypto::kAesBlockSize) {
        return std::nullopt;
    }
    return ivBytes.substr(0, crypto::kAesBlockSize);
}

}  // namespace

CipherSecret::CipherSecret() {
    const Settings& settings = Settings::Instance();
    // One text set without the other counts as a wrong form, so it goes to `Adopt` and ends in the
    // exception.
    if (settings.cipherKey.empty() && settings.cipherIv.empty()) {
        AdoptTheInstallations();
    } else if (!Adopt(settings.cipherKey, settings.cipherIv)) {
        throw std::runtime_error(kSettingsForm);
    }
}

bool CipherSecret::FitTheSettings(const std::string& keyText, const std::string& ivText) {
    return (keyText.empty() && ivText.empty()) || IvOf(keyText, ivText);
}

bool CipherSecret::Adopt(const std::string& keyText, const std::string& ivText) {
    const std::optional<std::string> ivBytes = IvOf(keyText, ivText);
    if (!ivBytes) return false;
    // The key's characters serve as its bytes as they stand; only the vector is decoded.
    key = keyText;
    iv = *ivBytes;
    return true;
}

void CipherSecret::AdoptTheInstallations() {
    const std::string made =
        NewKeyText() + '\n' + crypto::ToBase64(crypto::RandomBytes(kIvTextBytes)) + '\n';
    AdoptText(made);
    if (!folders::AreChosen()) return;  // then the preferences end with this boot too

    // Each data folder has a key of its own, known by the path that its file has or would have.
    const std::string path = folders::Persistent() + "/" + kFileName;
    SecretStore& service = SecretStore::Current();
    try {
        if (const std::optional<std::string> kept = service.Find(path)) {
            if (AdoptText(*kept)) return;
            logging::Error(
                "{}: the secret service's key is damaged; the stored preferences "
                "are lost",
                path);
        } else if (const std::optional<std::string> file = ReadTheFile(path)) {
            // Moved out of the folder, where it lay beside what it seals.
            service.Keep(path, kSecretLabel, *file);
            // Deleted only after the service has taken the text: if `Keep` throws `Unreachable`,
            // the file is still there to be read below.
            RoDurir::FileUtils::Delete(path);
            return;
        }
        AdoptText(made);
        service.Keep(path, kSecretLabel, made);
        return;
    } catch (const SecretStore::Unreachable&) {
        // Then the key is a file that only its owner may read.
    }
    if (ReadTheFile(path)) return;
    AdoptText(made);
    logging::Guarded("Keeping the key of the preferences", [&] { WritePrivateFile(path, made); });
}

std::optional<std::string> CipherSecret::ReadTheFile(const std::string& path) {
    if (!RoDurir::FileUtils::Exists(path)) return std::nullopt;
    std::string lines = RoDurir::FileUtil::FsReadAllText(path);
    if (AdoptText(lines)) return lines;
    logging::Error("{} is damaged; the stored preferences are lost", path);
    return std::nullopt;
}

bool CipherSecret::AdoptText(const std::string& lines) {
    std::vector<std::string> pieces = text::Split(lines, '\n');
    // The final newline leaves an empty third piece, dropped here so that exactly two remain.
    if (!pieces.empty() && pieces.back().empty()) pieces.pop_back();
    return pieces.size() == 2 && Adopt(pieces[0], pieces[1]);
}
