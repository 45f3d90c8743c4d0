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

struct DataNode;

/// Where each key of a large map stands, so that a lookup takes no search of the map's entries,
/// whose order it leaves alone. It is made on the first lookup and brought up to date on the next
/// one after entries were added at the end; an erase, a move of the entries or a change to the
/// first or last key makes it afresh. A key renamed in place in the middle of a map that was
/// already looked up is not seen: rename before adding the entry. One thread looks a map up at a
/// time.
class KeyIndex {
public:
    KeyIndex();
    // A copy's entries are stored elsewhere, so it starts without an index.
    KeyIndex(const KeyIndex&);
    KeyIndex& operator=(const KeyIndex&);
    KeyIndex(KeyIndex&&) noexcept;
    KeyIndex& operator=(KeyIndex&&) noexcept;
    ~KeyIndex();

    /// The first entry of `entries` under `key`, or null.
    const DataNode* Find(const std::vector<DataNode>& entries, std::string_view key);

private:
    struct State;
    std::unique_ptr<State> state;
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
    mutable KeyIndex index;  // of the keys of a map's entries
};
