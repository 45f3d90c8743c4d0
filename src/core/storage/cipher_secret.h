#pragma once

#include <string>

#include "base/boot.h"

/// The key and the vector that encipher the stored preferences. They come from the settings, or
/// else from a file in the data folder, made at first use and readable by its owner only.
class CipherSecret : public Singleton<CipherSecret> {
public:
    static constexpr const char* kFileName = "preferences.key";

    /// Throws std::runtime_error for settings of the wrong form.
    CipherSecret();

    const std::string& Key() const { return key; }
    const std::string& Iv() const { return iv; }

private:
    /// False, changing nothing, unless both texts have the right form.
    bool Adopt(const std::string& keyText, const std::string& ivText);
    void AdoptTheInstallations();

    std::string key;
    std::string iv;
};
