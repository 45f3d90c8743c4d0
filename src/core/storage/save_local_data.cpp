/*
 * Keeps preferences in the engine's store, under a digest of the name and with an enciphered
 * value. The typed getters and setters turn their values into text and go through GetString and
 * SetString, where the enciphering happens. Hash, padding and secret must stay the same between
 * runs, or stored entries are no longer found or read.
 */
#include "core/storage/save_local_data.h"

#include <stdexcept>

#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "core/storage/cipher_secret.h"
#include "core/storage/crypto.h"
#include "engine/device/preferences.h"

namespace SaveLocalData {

std::string GetString(std::string_view key, std::string_view defaultValue) {
    if (!HasKey(key)) return std::string(defaultValue);
    // A damaged entry reads as the default rather than failing its caller, which would stop the
    // boot for good on that device; the entry itself is left as it is.
    try {
        return Decrypt(Preferences::Instance().GetString(GetHash(key)));
    } catch (const std::invalid_argument&) {
        logging::Error("The stored preference \"{}\" cannot be read", key);
        return std::string(defaultValue);
    }
}

int GetInt(std::string_view key, int defaultValue) {
    // The default travels as text and is parsed back, so a missing entry yields it; a stored "abc"
    // does not parse and yields 0, not the default.
    return parse::TryInt(GetString(key, ToText(defaultValue))).value_or(0);
}

int64_t GetLong(std::string_view key, int64_t defaultValue) {
    return parse::TryLong(GetString(key, ToText(defaultValue))).value_or(0);
}

bool GetBool(std::string_view key, bool defaultValue) {
    return parse::TryBool(GetString(key, ToText(defaultValue))).value_or(false);
}

void SetString(std::string_view key, std::string_view val) {
    Preferences::Instance().SetString(GetHash(key), Encrypt(val));
}

void SetInt(std::string_view key, int val) {
    SetString(key, ToText(val));
}

void SetLong(std::string_view key, int64_t val) {
    SetString(key, ToText(val));
}

void SetBool(std::string_view key, bool val) {
    SetString(key, ToText(val));
}

bool HasKey(std::string_view key) {
    return Preferences::Instance().HasKey(GetHash(key));
}

void DeleteKey(std::string_view key) {
    Preferences::Instance().DeleteKey(GetHash(key));
}

void Save() {
    Preferences::Instance().Save();
}

std::string GetHash(std::string_view key) {
    return crypto::Md5Hex(key);
}

std::string Encrypt(std::string_view rawString) {
    const CipherSecret& secret = CipherSecret::Instance();
    // "hello" grows by 11 zero bytes to 16; a text of exactly 16 bytes, or an empty one, gets
    // none.
    std::string padded(rawString);
    while (padded.size() % crypto::kAesBlockSize != 0) padded += '\0';
    return crypto::ToBase64(crypto::AesCbcEncrypt(padded, secret.Key(), secret.Iv()));
}

std::string Decrypt(std::string_view encString) {
    const std::optional<std::string> cipher = crypto::FromBase64(encString);
    // The same exception type that AesCbcDecrypt throws for a bad length, so GetString handles
    // both alike.
    if (!cipher) throw std::invalid_argument("The stored value is not Base64");
    const CipherSecret& secret = CipherSecret::Instance();
    std::string plain = crypto::AesCbcDecrypt(*cipher, secret.Key(), secret.Iv());
    // Strips the padding, and with it any zero bytes that ended the value itself. When nothing but
    // zeros is there the search gives npos, and npos + 1 is 0, so the whole text goes.
    plain.erase(plain.find_last_not_of('\0') + 1);
    return plain;
}

}  // namespace SaveLocalData

// The name is declared before the value, so it is ready when the value is loaded by it; "gametime"
// gives the key PlayerPrefsMgr_gametime.
SaveLocalDataMgr::PrefDataInt::PrefDataInt(std::string_view shortName)
    : name(Format("PlayerPrefsMgr_{0}", shortName)), value(SaveLocalData::GetInt(name)) {}
