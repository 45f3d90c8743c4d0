/*
 * Turns the events of the yaml-cpp parser into a tree of DataNode. Lists and maps that have begun
 * but not ended wait on the stack `open`; when one ends, Close takes it off and Add puts it into
 * the one below, or makes it the root if none is left. Parse drives this for one document and
 * turns the parser's exceptions into failures that carry the file and line.
 */
#include "engine/assets/source/yaml.h"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/parser.h>

#include <unordered_set>

namespace yaml {
namespace {

class TreeBuilder final : public YAML::EventHandler {
public:
    explicit TreeBuilder(std::shared_ptr<const std::string> file) : file(std::move(file)) {
        root = Make(DataNode::Kind::Null, YAML::Mark());
    }

    DataNode Make(DataNode::Kind kind, const YAML::Mark& mark) const {
        // The parser counts lines from 0.
        return {.kind = kind, .file = file, .line = mark.line + 1};
    }

    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& mark, YAML::anchor_t) override {
        Add(Make(DataNode::Kind::Null, mark));
    }
    void OnAlias(const YAML::Mark& mark, YAML::anchor_t) override {
        Make(DataNode::Kind::Null, mark).Fail("use \"let\" or \"use\" in place of an alias");
    }
    void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t,
                  const std::string& value) override {
        DataNode node = Make(DataNode::Kind::Scalar, mark);
        node.text = value;
        Add(std::move(node));
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t,
                         YAML::EmitterStyle::value) override {
        open.push_back({Make(DataNode::Kind::List, mark)});
    }
    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t,
                    YAML::EmitterStyle::value) override {
        open.push_back({Make(DataNode::Kind::Map, mark)});
    }
    void OnSequenceEnd() override { Close(); }
    void OnMapEnd() override { Close(); }

    DataNode root;

private:
    struct Open {
        DataNode node;
        std::optional<DataNode> key;           // read, and waiting for its value
        std::unordered_set<std::string> keys;  // of a map, so that a repeated one is seen at once
    };

    void Close() {
        DataNode node = std::move(open.back().node);
        // The finished node must be off the stack before Add, which would otherwise put it into
        // itself.
        open.pop_back();
        Add(std::move(node));
    }

    void Add(DataNode node) {
        if (open.empty()) {
            root = std::move(node);
            return;
        }
        auto& [parent, key, keys] = open.back();
        // In a map, nodes come in turns: the first is held as the key, and the next becomes its
        // value. A list never has a key waiting, so its nodes go straight to its items.
        if (parent.IsMap() && !key) {
            if (!keys.insert(node.AsText()).second)
                node.Fail(fmt::format("\"{}\" stands twice", node.text));
            key = std::move(node);
            return;
        }
        if (key) {
            node.key = std::move(key->text);
            // The value takes the line of its key, so a fault in a map that begins a line below
            // its key is shown at the key.
            node.line = key->line;
            key.reset();
        }
        parent.items.push_back(std::move(node));
    }

    std::shared_ptr<const std::string> file;
    std::vector<Open> open;
};

}  // namespace

DataNode Parse(std::istream& text, const std::shared_ptr<const std::string>& file) {
    TreeBuilder builder(file);
    try {
        YAML::Parser(text).HandleNextDocument(builder);
    } catch (const YAML::Exception& error) {
        builder.Make(DataNode::Kind::Null, error.mark).Fail(error.msg);
    }
    return std::move(builder.root);
}

}  // namespace yaml
