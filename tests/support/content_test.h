#pragma once

#include <string>
#include <string_view>

#include "support/engine_test.h"
#include "support/temp_folder.h"

/// A test's own content, in a folder laid over the game's.
class ContentFolder {
public:
    /// `path` is below content/, as in "assets/box.yaml". Assets loaded earlier are forgotten.
    void Write(const std::string& path, std::string_view text) const;
    const std::string& Path() const { return folder.Path(); }

private:
    TempFolder folder;
};

/// A test with content of its own, laid over the game's.
class ContentTest : public EngineTest {
protected:
    void Write(const std::string& path, std::string_view text) { content.Write(path, text); }

    const ContentFolder content;
};
