#pragma once

#include <optional>
#include <string>

#include "base/boot.h"

/// The key and the vector that encipher the stored preferences. They come from the settings, or
/// else are made at first use and kept by the desktop's secret service, or where none runs, in a
/// file in the data folder that only its owner may read.
class CipherSecret : public Singleton<CipherSecret> {
public:
    static constexpr const char* kFileName = "preferences.key";

    /// What the settings' key and vector must be, when either is set.
    static constexpr const char* kSettingsForm =
        "cipherKey needs 32 characters, and cipherIv 24 of Base64";

    /// Throws std::runtime_error for settings of the wrong form.
    CipherSecret();

    /// Whether the settings' texts, both empty or not, have the form of `kSettingsForm`.
    static bool FitTheSettings(const std::string& keyText, const std::string& ivText);

    const std::string& Key() const { return key; }
    const std::string& Iv() const { return iv; }

private:
    /// False, changing nothing, unless both texts have the right form.
    bool Adopt(const std::string& keyText, const std::string& ivText);
    /// The same, from the two lines of the key and the vector.
    bool AdoptText(const std::string& lines);
    /// Kept in the desktop's secret service where one runs, else in the file `kFileName`.
    void AdoptTheInstallations();
    /// Adopts the file's lines, and gives them, unless it is missing or damaged.
    std::optional<std::string> ReadTheFile(const std::string& path);

    std::string key;
    std::string iv;
};
