#include "engine/scene/data_node.h"

#include <fmt/core.h>

#include <charconv>

namespace {

template <class Number>
Number ReadNumber(const DataNode& node, std::string_view expected) {
    const std::string& text = node.AsText();
    const char* last = text.data() + text.size();
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (error != std::errc() || end != last)
        node.Fail(fmt::format("\"{}\" is not {}", text, expected));
    return value;
}

}  // namespace

const DataNode* DataNode::Find(std::string_view name) const {
    if (!IsMap()) return nullptr;
    for (const DataNode& entry : items) {
        if (entry.key == name) return &entry;
    }
    return nullptr;
}

const DataNode& DataNode::Require(std::string_view name) const {
    const DataNode* entry = Find(name);
    if (!entry) Fail(fmt::format("\"{}\" is missing", name));
    return *entry;
}

const std::string& DataNode::AsText() const {
    if (!IsScalar()) Fail("expected a single value");
    return text;
}

bool DataNode::AsBool() const {
    if (AsText() != "true" && text != "false") Fail("expected true or false");
    return text == "true";
}

int DataNode::AsInt() const {
    return ReadNumber<int>(*this, "a whole number");
}

float DataNode::AsFloat() const {
    return ReadNumber<float>(*this, "a number");
}

const std::vector<DataNode>& DataNode::AsList() const {
    if (!IsList() && !IsNull()) Fail("expected a list");
    return items;
}

const std::vector<DataNode>& DataNode::AsMap() const {
    if (!IsMap() && !IsNull()) Fail("expected a map");
    return items;
}

void DataNode::Fail(std::string_view reason) const {
    throw ContentError(fmt::format("{}:{}: {}", file ? *file : "<memory>", line, reason));
}
