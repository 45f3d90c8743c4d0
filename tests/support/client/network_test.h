#pragma once

#include "support/client/loopback_test.h"

/// The client's network layer, with no windows, and a local server on loopback.
class NetworkTest : public LoopbackTest {
protected:
    NetworkTest();
};
