#pragma once

#include "support/engine_test.h"
#include "support/logged_errors.h"
#include "support/temp_folder.h"

/// A running engine with data folders of its own and a bare framework root, which boots no game.
class CoreTest : public EngineTest {
protected:
    CoreTest();
    ~CoreTest() override;

    /// A new boot over the same folders.
    void Restart();
    /// A path in the data folder.
    std::string In(const std::string& name) const { return folder.Path() + "/" + name; }

private:
    void Prepare();

    TempFolder folder;
};
