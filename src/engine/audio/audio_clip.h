#pragma once

#include <string>

#include "engine/scene/asset.h"

/// A sound file, loaded by its key with the suffix ".wav". Its samples are read when first heard.
class AudioClip final : public Asset {
public:
    /// Throws for a file that is no WAV.
    explicit AudioClip(std::string file);

    const std::string& File() const { return file; }
    float Length() const { return seconds; }

private:
    std::string file;
    float seconds = 0;
};
