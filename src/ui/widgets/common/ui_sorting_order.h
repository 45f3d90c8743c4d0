#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

/// Draws its object above or below its neighbours wherever it sits: its name's place in one fixed
/// table is its order on the interface's sorting layer, a later place drawing on top.
class UISortingOrder : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStarted() override { ResetSortingOrder(); }

    /// Applies the table to the object; a name that is not in it changes nothing.
    void ResetSortingOrder();

    /// The place of a name, tail included, in the table.
    static std::optional<int> OrderOf(std::string_view key);

    /// Lets one name stand at several places: it is looked up as name + "_" + tail.
    std::string goNameTail;
    /// Whether the object still takes pointers once it has a canvas of its own.
    bool Interactable = false;
};
