/*
 * Resolves a path written in a template to a scene object. A leading ".." climbs first and then
 * looks only below the node it reached, while a plain name is looked for in ever wider
 * surroundings. What finds nothing here is handed to the base class.
 */
#include "engine/assets/templates/node_context.h"

#include "engine/scene/scene_object.h"

namespace {

Ref<SceneObject> Follow(Ref<SceneObject> from, std::string_view path) {
    // "../../a" becomes "../a" and then "a", one parent up each time. A bare ".." has just two
    // characters, hence the minimum.
    while (from && path.starts_with("..")) {
        from = from->Parent();
        path.remove_prefix(std::min<size_t>(3, path.size()));
    }
    return from ? from->Find(path) : nullptr;
}

void GatherBelow(const SceneObject& from, std::string_view path,
                 std::vector<Ref<SceneObject>>& found) {
    for (const Ptr<SceneObject>& child : from.Children()) {
        if (const Ref<SceneObject> match = child->Find(path)) found.push_back(match);
        GatherBelow(*child, path, found);
    }
}

Ref<SceneObject> Nearest(const Ref<SceneObject>& from, const DataNode& name) {
    if (const Ref<SceneObject> direct = from->Find(name.text)) return direct;
    std::vector<Ref<SceneObject>> found;
    GatherBelow(*from, name.text, found);
    // Two matches at one level are an error rather than a silent choice. A direct hit above is
    // taken without this check.
    if (found.size() > 1) {
        name.Fail(
            fmt::format("\"{}\" could be {} or {}", name.text, found[0]->Path(), found[1]->Path()));
    }
    if (!found.empty()) return found.front();
    return from->Parent() ? Nearest(from->Parent(), name) : nullptr;
}

}  // namespace

Ref<SceneObject> NodeContext::FindObject(const DataNode& name) {
    const std::string_view path = name.AsText();
    Ref<SceneObject> found;
    if (path == ".") {
        found = node;
    } else if (path.starts_with('/')) {
        found = node->Root()->Find(path.substr(1));
    } else {
        found = path.starts_with("..") ? Follow(node, path) : Nearest(node, name);
    }
    return found ? found : AssetContext::FindObject(name);
}
