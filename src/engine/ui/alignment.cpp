/*
 * Reads the four edge distances from data.
 */
#include "engine/ui/alignment.h"

void Insets::Read(const DataNode& node, FieldContext&) {
    if (node.IsScalar()) {
        left = top = right = bottom = node.AsFloat();
        return;
    }
    const std::vector<DataNode>& values = node.AsList();
    if (values.size() != 2 && values.size() != 4) node.Fail("expected one, two or four numbers");
    left = values[0].AsFloat();
    top = values[1].AsFloat();
    // With two values the index wraps: 2 % 2 is 0, so [8, 4] gives right 8 and bottom 4.
    right = values[2 % values.size()].AsFloat();
    bottom = values[3 % values.size()].AsFloat();
}
