#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

class SceneObject;

/// The dimming that a dialog spreads over the screen behind it. What floats over a screen, a
/// guide's bubble or the rise of combat power, belongs to that screen: while a dialog of another
/// window dims it, the dialog has the player's eyes, and what floats gives way.
class DialogVeil {
public:
    /// Whether an open window other than the one that holds `object` shows a veil that is drawn
    /// in front of it. A veil is a picture over the whole screen that darkens what lies under it
    /// and leaves it in sight: a clear one that only catches touches is none, nor is a page's
    /// opaque backdrop.
    static bool Over(const SceneObject& object);

    /// The words and controls of the dialog whose veil lies nearest under `object`, where they
    /// stand in the world, for what floats over the dialog to keep clear of; none while no
    /// dialog's veil lies under it. What the veil darkens is not among them.
    static std::vector<Rect> DialogPartsUnder(const SceneObject& object);

    /// Whether `a` is drawn after `b`, so over it where they meet: by the places in the order
    /// that their canvases give them, then in the order of the tree.
    static bool DrawnAfter(const SceneObject& a, const SceneObject& b);
};

/// Whether it answers a touch, as a button or a check box does.
bool AnswersTouch(const SceneObject& object);

/// Hides what it is on while a dialog of another window dims the screen in front of it, and
/// shows it again when the dialog closes: a bubble that points at a button would otherwise stand
/// half hidden behind the dialog's board, or over its veil.
class YieldToDialogs final : public Component {
public:
    void OnFrameEnd() override;
    void OnDisabled() override;

private:
    void Show(bool shown);

    bool yielding = false;
};
