/*
 * Writes a node tree depth first into a byte string and reads it back by the same steps, so
 * Writer::Node and Reader::Node must change together. Numbers are copied in the machine's own byte
 * order. Encode can leave out lines or the root's key for comparison, but Decode expects the lines
 * to be there.
 */
#include "engine/assets/source/node_codec.h"

#include <cstring>

namespace node_codec {
namespace {

// A node is its kind, its line, its key and text, each after its length, and the count of its
// items before them. Lengths come first, so that no two trees read alike.
class Writer {
public:
    explicit Writer(Form form) : form(form) {}

    void Node(const DataNode& node, bool withKey) {
        out.push_back(static_cast<char>(node.kind));
        if (form.lines) Number(static_cast<uint32_t>(node.line));
        // A key left out is still written as an empty text, so the layout stays the same.
        Text(withKey ? std::string_view(node.key) : "");
        Text(node.text);
        Number(static_cast<uint32_t>(node.items.size()));
        for (const DataNode& item : node.items) Node(item, true);
    }

    std::string out;

private:
    void Number(uint32_t number) { out.append(reinterpret_cast<const char*>(&number), 4); }
    void Text(std::string_view text) {
        Number(static_cast<uint32_t>(text.size()));
        out.append(text);
    }

    Form form;
};

class Reader {
public:
    Reader(std::string_view bytes, std::shared_ptr<const std::string> file)
        : rest(bytes), file(std::move(file)) {}

    DataNode Node(int depth = 0) {
        constexpr int kDeepest = 256;
        // The limit bounds the recursion, as nesting comes from the bytes being read.
        if (depth > kDeepest) Damaged();
        constexpr auto kLastKind = static_cast<int>(DataNode::Kind::Map);
        // Read as unsigned, so that a byte above 127 cannot become negative and slip past the
        // check against the last kind.
        const auto kind = static_cast<unsigned char>(Take(1).front());
        if (kind > kLastKind) Damaged();
        DataNode node{.kind = static_cast<DataNode::Kind>(kind), .file = file};
        node.line = static_cast<int>(Number());
        node.key = Take(Number());
        node.text = Take(Number());
        const uint32_t count = Number();
        // Each item takes at least this many bytes, which keeps a damaged count from reserving
        // much.
        constexpr size_t kLeastItem = 17;
        // The least item is one byte of kind and four numbers of 4 bytes: line, key length, text
        // length and item count. With 34 bytes left, a count of 3 is refused.
        if (count > rest.size() / kLeastItem) Damaged();
        node.items.reserve(count);
        for (uint32_t item = 0; item < count; ++item) node.items.push_back(Node(depth + 1));
        return node;
    }

    bool Done() const { return rest.empty(); }

private:
    std::string_view Take(size_t size) {
        // Checked before anything is taken, so a length that runs past the end is reported instead
        // of being cut short.
        if (size > rest.size()) Damaged();
        const std::string_view taken = rest.substr(0, size);
        rest.remove_prefix(size);
        return taken;
    }
    uint32_t Number() {
        uint32_t number = 0;
        std::memcpy(&number, Take(4).data(), 4);
        return number;
    }
    [[noreturn]] void Damaged() const { throw ContentError(*file + ": damaged baked source"); }

    std::string_view rest;
    std::shared_ptr<const std::string> file;
};

}  // namespace

std::string Encode(const DataNode& node, Form form) {
    Writer writer(form);
    writer.Node(node, form.rootKey);
    return std::move(writer.out);
}

// The file must not be null, since the error messages read its name; the decoded nodes share it.
DataNode Decode(std::string_view bytes, const std::shared_ptr<const std::string>& file) {
    Reader reader(bytes, file);
    DataNode root = reader.Node();
    // Bytes left over after the root count as damage too.
    if (!reader.Done()) throw ContentError(*file + ": damaged baked source");
    return root;
}

}  // namespace node_codec
