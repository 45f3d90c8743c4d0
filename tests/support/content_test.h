#pragma once

#include "support/engine_test.h"

/// A test with content of its own, laid over the game's.
class ContentTest : public EngineTest {
protected:
    /// `path` is below content/, as in "assets/box.yaml". Assets loaded earlier are forgotten.
    void Write(const std::string& path, std::string_view text);

    const TempFolder content;
};
