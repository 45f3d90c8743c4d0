#pragma once

#include "engine/ui/layout/layout.h"
#include "engine/ui/ui_element.h"

/// Sizes its object to what the text, image or layout group on it asks for.
class SizeFitter final : public UiElement, public LayoutController {
public:
    enum class Fit { None, Min, Preferred };
    friend constexpr auto EnumNames(Fit) { return std::array{"none", "min", "preferred"}; }

    void Describe(Fields& fields) override;
    void OnEnabled() override { layout::MarkDirty(*Node()); }

    void SetFit(Axis axis, Fit fit);
    void Arrange(Axis axis) override;

private:
    std::array<Fit, 2> fits{};
};
