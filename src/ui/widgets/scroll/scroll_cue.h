#pragma once

#include "engine/scene/component.h"

class ScrollView;

/// Shows its mark while a vertical list on the same object holds more below what is seen, so that
/// a player can tell that the list scrolls where its rows happen to end at the view's edge; the
/// mark goes once the list's end is in sight.
class ScrollCue final : public Component {
public:
    /// Content hidden below by no more than this, in design units, is a margin and not a row.
    static constexpr float kSlack = 8;

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnFrameEnd() override;

    /// Whether more of the list lies below its view than the slack.
    bool MoreBelow() const;

    Ref<SceneObject> mark;

private:
    Ref<ScrollView> scroll;
};
