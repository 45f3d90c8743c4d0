#pragma once

#include "net/reconnection.h"
#include "support/client/loopback_test.h"

/// The client's network layer, with no windows, and a local server on loopback.
class NetworkTest : public LoopbackTest {
protected:
    NetworkTest();
};

/// Counts what the network tells its reconnection listeners.
struct ReconnectLog final : Object, RoDurir::IReconnection {
    void NotifyReplayStart() override { ++starts; }
    void NotifyConnectSuc() override { ++successes; }

    int starts = 0;
    int successes = 0;
};
