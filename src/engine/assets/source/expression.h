#pragma once

#include "engine/scene/data_node.h"

class Scope;

/// The small language that follows a "$" (see docs/content.md). It needs no commas, colons or
/// brackets, since YAML would take those for its own.
namespace expression {

bool StartsTerm(std::string_view text);

/// Evaluates the name, call or parenthesis that `text` starts with, and removes it from `text`.
/// Faults are reported at `at`.
DataNode TakeTerm(std::string_view& text, const Scope& scope, const DataNode& at);

}  // namespace expression
