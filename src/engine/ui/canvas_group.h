#pragma once

#include "engine/ui/ui_element.h"

/// Fades an object with all that is under it, or takes them out of reach.
class CanvasGroup final : public UiElement {
public:
    void Describe(Fields& fields) override;
    void OnEnabled() override { Area().parts.group = this; }
    void OnDisabled() override { Area().parts.group = nullptr; }

    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = std::clamp(value, 0.f, 1.f); }

    /// While false, pointers pass through. An alpha of 0 alone does not do that.
    bool takesHits = true;
    /// While false, the controls under it do not respond.
    bool interactable = true;

private:
    float alpha = 1;
};
