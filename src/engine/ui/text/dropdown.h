#pragma once

#include <string>
#include <vector>

#include "engine/ui/controls/selectable.h"

class Text;
class Toggle;

/// Shows the chosen one of some options. A click opens a list of them all over everything else,
/// and the next click anywhere closes it.
///
/// Template fields: `caption`, `options`, `value` and `list`. The list is an inactive object that
/// is cloned for each opening. It holds one `Toggle` with a `Text`, the pattern of the rows, whose
/// parent is made as tall as the rows; the list shrinks to them if they do not fill it.
class Dropdown : public Selectable, public ClickHandler {
public:
    void Describe(Fields& fields) override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnPointerClick(const PointerEvent& event) override;

    const std::vector<std::string>& Options() const { return options; }
    void SetOptions(std::vector<std::string> values);
    int Value() const { return value; }
    /// Clamped to the options. Reports at once, and only a change.
    void SetValue(int index);

    bool IsOpen() const { return static_cast<bool>(openList); }
    void Open();
    void Close();

    Ref<Text> caption;
    Ref<SceneObject> list;
    Event<int> onValueChanged{this};

protected:
    /// Clones `pattern` as the last child of its parent.
    virtual Ref<Toggle> CreateRow(const Toggle& pattern);

private:
    void ShowCaption();
    void FillList();
    void AddBlocker();

    std::vector<std::string> options;
    int value = 0;
    Ref<SceneObject> openList;
    Ref<SceneObject> blocker;
};
