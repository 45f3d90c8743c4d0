#pragma once

#include <climits>

/// How many part bodies of one id an entity has alive, against how many it may have at once.
struct CBodyData {
    int BodyCountMax = INT_MAX;  // an id without a cap of its own has none
    int CountActivity = 0;

    bool CanAdd() const { return CountActivity < BodyCountMax; }
    void Add() { ++CountActivity; }
    void Remove() { --CountActivity; }
};
