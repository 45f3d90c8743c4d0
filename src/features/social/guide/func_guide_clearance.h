#pragma once

#include "engine/scene/component.h"

/// Ends the scrolled list that it stands on above the guide's bubble of one step while that
/// bubble is up over it, so that no words of the list lie under the bubble at any point of its
/// bob; the list takes its room back once the bubble goes.
class FuncGuideClearance final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnFrame() override;

private:
    int step = 0;
    float cleared = 0;  // design units taken from the list's foot
};
