#pragma once

#include <span>
#include <string_view>

#include "battle/entity/attributes/attribute_values.h"

/// The counts and shares of an attribute set by name, and the keys that do nothing but add to them.
namespace attributes {

enum class Copy { Yes, No };

struct CountField {
    std::string_view name;
    ValueBase AttributeValues::*member;
    std::string_view countKey = {};
    std::string_view percentKey = {};
    Copy copy = Copy::Yes;  // by `CAttributeBase::AttributeTo`
};

struct ShareField {
    std::string_view name;
    ValueFloatBase AttributeValues::*member;
    std::string_view percentKey = {};
    Copy copy = Copy::Yes;
};

std::span<const CountField> CountFields();
std::span<const ShareField> ShareFields();

}  // namespace attributes
