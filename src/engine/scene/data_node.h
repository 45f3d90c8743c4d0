#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// A fault in a content source. Its text is "file:line: reason".
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A value of a content source, which knows where it was written. A reader that does not find
/// what it expects throws `ContentError`.
struct DataNode {
    enum class Kind { Null, Scalar, List, Map };

    bool IsNull() const { return kind == Kind::Null; }
    bool IsScalar() const { return kind == Kind::Scalar; }
    bool IsList() const { return kind == Kind::List; }
    bool IsMap() const { return kind == Kind::Map; }

    /// Null when this is no map or lacks the key.
    const DataNode* Find(std::string_view name) const;
    const DataNode& Require(std::string_view name) const;

    const std::string& AsText() const;
    bool AsBool() const;
    int AsInt() const;
    float AsFloat() const;
    const std::vector<DataNode>& AsList() const;
    const std::vector<DataNode>& AsMap() const;

    [[noreturn]] void Fail(std::string_view reason) const;

    Kind kind = Kind::Null;
    std::string key;              // of an entry of a map
    std::string text;             // of a scalar
    std::vector<DataNode> items;  // of a list, or a map's entries in written order
    std::shared_ptr<const std::string> file;
    int line = 0;
};
