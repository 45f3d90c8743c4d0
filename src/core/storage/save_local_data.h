#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/boot.h"

/// The player's stored preferences: each name is kept as its MD5 digest and each value enciphered.
/// A missing or undecipherable entry reads as the default; one of another type as 0 or false.
namespace SaveLocalData {

std::string GetString(std::string_view key, std::string_view defaultValue = {});
int GetInt(std::string_view key, int defaultValue = 0);
int64_t GetLong(std::string_view key, int64_t defaultValue = 0);
bool GetBool(std::string_view key, bool defaultValue = false);

void SetString(std::string_view key, std::string_view val);
void SetInt(std::string_view key, int val);
void SetLong(std::string_view key, int64_t val);
void SetBool(std::string_view key, bool val);

bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
/// Writes to the device now, rather than when the application quits.
void Save();

/// The stored forms: 32 hexadecimal digits, and Base64 of AES-CBC with zero padding.
std::string GetHash(std::string_view key);
std::string Encrypt(std::string_view rawString);
/// Throws std::invalid_argument unless the text is Base64 of whole blocks.
std::string Decrypt(std::string_view encString);

}  // namespace SaveLocalData

/// The counters that outlast a run.
class SaveLocalDataMgr : public Singleton<SaveLocalDataMgr> {
public:
    /// Read once; a change is stored only by `flush`.
    class PrefDataInt {
        std::string name;

    public:
        explicit PrefDataInt(std::string_view shortName);
        void flush() const { SaveLocalData::SetInt(name, value); }

        int value;
    };

    /// Loads the counters.
    static void Init() { Instance(); }

    PrefDataInt gametime{"gametime"};  // seconds of play in the current battle
    PrefDataInt apptime{"apptime"};
};
