// The asset kind of templates: builds a tree of scene objects from an expanded source.

#include <cctype>
#include <string_view>
#include <unordered_map>

#include "engine/assets/asset_context.h"
#include "engine/assets/asset_kind.h"
#include "engine/assets/models/assembly.h"
#include "engine/assets/templates/node_context.h"
#include "engine/physics/layers.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_element.h"

namespace {

// The keys AddNode accepts besides components and children. A key missing here makes the template
// fail, even if other code reads it.
constexpr std::string_view kProperties[] = {"active", "layer", "tag",    "position", "rotation",
                                            "scale",  "rect",  "shapes", "mirror",   "before"};

bool IsChild(const DataNode& entry) {
    return entry.key.starts_with('+');
}

// The cast matters because isupper is undefined for negative values, which a plain char may hold.
bool IsComponent(const DataNode& entry) {
    return std::isupper(static_cast<unsigned char>(entry.key[0])) != 0;
}

// An absent entry and one that is written but null both give the fallback.
template <class T>
T Property(const DataNode& source, std::string_view key, T fallback = {}) {
    const DataNode* entry = source.Find(key);
    return entry && !entry->IsNull() ? assets::Read(*entry, fallback) : fallback;
}

/// Spells out the short forms of a component's fields, and takes out "enabled".
DataNode PlainFields(Component& component, const DataNode& written) {
    DataNode plain{.kind = DataNode::Kind::Map, .file = written.file, .line = written.line};
    // A node's "rect" arrives here with its key unchanged. If it is a single value instead of a
    // map, it becomes the one field "anchor".
    if (written.IsScalar() && written.key == "rect") {
        plain.items.push_back(written);
        plain.items.back().key = "anchor";
        return plain;
    }
    for (const DataNode& entry : written.AsMap()) {
        if (entry.key == "enabled") {
            component.SetEnabled(entry.AsBool());
        } else if (entry.key == "bind") {
            // Each listed name becomes a field whose key and value are the same, so a list of
            // Title and Icon reads like "Title: Title" and "Icon: Icon". The loop copies each
            // entry because it changes the key.
            for (DataNode name : entry.AsList()) {
                name.key = name.AsText();
                plain.items.push_back(std::move(name));
            }
        } else {
            plain.items.push_back(entry);
        }
    }
    return plain;
}

/// An interface node that was given no rectangle fills its parent, as does one that only groups
/// such nodes. True when the node's parent needs a rectangle in turn.
bool AddMissingRects(SceneObject& object) {
    bool needed = UiRect::Find(object) || object.GetComponent<UiElement>();
    // The |= does not short-circuit, so every child is visited even once the answer is known.
    // Children come first because their need decides whether this node gets a rectangle. A canvas
    // may get one itself, but passes no need on to its parent.
    for (const Ptr<SceneObject>& child : object.Children()) needed |= AddMissingRects(*child);
    if (needed && !UiRect::Find(object)) UiRect::Of(&object)->Stretch();
    return needed && !object.GetComponent<Canvas>();
}

/// The meshes of the templates built so far, by a digest of their triangles. Models of the same
/// shapes share one mesh, and so their copies share a draw call: the rows of a family of bullets
/// are templates of their own, most of them with the very same model.
class BuiltMeshes {
public:
    // Returns an equal mesh that is still alive, or else records and returns the one given. The
    // digest only narrows the search, and Same decides. Entries whose mesh is gone are dropped
    // when a walk over the same digest meets them.
    Ptr<Mesh> Share(Ptr<Mesh> built) {
        const size_t digest = Digest(*built);
        auto [at, end] = meshes.equal_range(digest);
        while (at != end) {
            if (!at->second) {
                at = meshes.erase(at);
                continue;
            }
            if (Same(*at->second, *built)) return at->second.Lock();
            ++at;
        }
        meshes.emplace(digest, built);
        return built;
    }

private:
    // Fifteen floats and nothing else means no padding, whose undefined bytes could make equal
    // vertices differ.
    static_assert(sizeof(MeshVertex) == 15 * sizeof(float), "vertices are compared as bytes");

    template <class T>
    static std::string_view Bytes(const std::vector<T>& items) {
        return {reinterpret_cast<const char*>(items.data()), items.size() * sizeof(T)};
    }
    // Depths are left out, so meshes that differ only in them share a digest and are told apart by
    // Same.
    static size_t Digest(const Mesh& mesh) {
        const std::hash<std::string_view> hash;
        return hash(Bytes(mesh.Vertices())) * 31 + hash(Bytes(mesh.Indices()));
    }
    static bool Same(const Mesh& a, const Mesh& b) {
        return Bytes(a.Vertices()) == Bytes(b.Vertices()) &&
               Bytes(a.Indices()) == Bytes(b.Indices()) && a.Depths() == b.Depths();
    }

    std::unordered_multimap<size_t, Ref<Mesh>> meshes;  // a mesh goes with its last template
};

// Builds one template in passes: first all nodes with their components and shapes, then the meshes
// and renderers, then missing rectangles, and the components' fields last. Between passes it keeps
// pointers into the source, which must therefore outlive Build.
class TemplateBuilder {
public:
    Ptr<SceneObject> Build(const DataNode& source) {
        const Ptr<SceneObject> root = SceneObject::CreateTemplate(source.key);
        AddNode(root, source, nullptr, false);
        for (Model& model : models) FinishModel(model);
        AddMissingRects(*root);
        // Only now, since a field may name any node.
        for (const auto& [component, written] : unread) {
            Fields fields;
            component->Describe(fields);
            NodeContext context(component->Node());
            fields.Read(PlainFields(*component, *written), context);
        }
        return root;
    }

private:
    /// The shapes of a node and of its descendants, which one renderer draws.
    struct Model {
        Ref<SceneObject> top;
        const DataNode* source;
        Assembly assembly;
        std::vector<Ref<SceneObject>> bones;
    };

    // `model` is the one that shapes here would join, or null if no ancestor has started one.
    // `flipped` is handed down the whole subtree, and a mirror within a mirrored branch turns it
    // back.
    void AddNode(const Ref<SceneObject>& object, const DataNode& source, Model* model,
                 bool flipped) {
        SetProperties(*object, source, flipped);
        if (const DataNode* rect = source.Find("rect")) AddComponent(*object, "UiRect", *rect);
        for (const DataNode& entry : source.AsMap()) {
            if (IsComponent(entry)) {
                AddComponents(*object, entry);
            } else if (!IsChild(entry) && std::ranges::count(kProperties, entry.key) == 0) {
                entry.Fail(fmt::format(
                    "\"{}\" is no property of a node, nor a parameter of its base", entry.key));
            }
        }
        const DataNode* shapes = source.Find("shapes");
        // Needs the components added above. A node starts a model of its own if it has a
        // SkinnedMeshRenderer, even without shapes, or if it has shapes and either no model lies
        // above or it has its own MeshRenderer. Otherwise its shapes join the model above.
        if (object->GetComponent<SkinnedMeshRenderer>() ||
            (shapes && (!model || object->GetComponent<MeshRenderer>()))) {
            model = &models.emplace_back(Model{object, &source});
        }
        if (shapes) AddShapes(*model, object, *shapes, flipped);
        for (const DataNode& entry : source.items) {
            if (!IsChild(entry)) continue;
            AddChild(object, entry.key.substr(1), entry, model, flipped);
            // The same entry is built a second time under the name that "mirror" gives, with the
            // side reversed. Everything below it is thus built twice too.
            if (const DataNode* twin = entry.Find("mirror")) {
                AddChild(object, twin->AsText(), entry, model, !flipped);
            }
        }
    }

    /// What follows a "#" only tells apart siblings of one name.
    void AddChild(const Ref<SceneObject>& parent, const std::string& name, const DataNode& source,
                  Model* model, bool flipped) {
        const Ref<SceneObject> child = SceneObject::Create(name.substr(0, name.find('#')), parent);
        // Set before AddNode, so that a "layer" of the child's own replaces the inherited one.
        child->SetLayer(parent->Layer());
        if (const DataNode* before = source.Find("before")) {
            // Siblings are created in the order written, so one that comes later cannot be found
            // yet.
            const Ref<SceneObject> sibling = parent->Find(before->AsText());
            if (!sibling)
                before->Fail(fmt::format("there is no earlier sibling \"{}\"", before->text));
            child->SetSiblingIndex(sibling->SiblingIndex());
        }
        AddNode(child, source, model, flipped);
    }

    static void SetProperties(SceneObject& object, const DataNode& source, bool flipped) {
        // Mirrors across the plane x = 0 of the parent: position (2, 1, 0) becomes (-2, 1, 0), and
        // rotation (10, 20, 30) becomes (10, -20, -30). Scale stays as it is, since each node
        // below is mirrored in the same way and AddShapes passes the flag on for the shapes.
        const float side = flipped ? -1 : 1;
        object.SetLocalPosition(Property<Vec3>(source, "position") * Vec3(side, 1, 1));
        object.SetLocalEulerAngles(Property<Vec3>(source, "rotation") * Vec3(1, side, side));
        object.SetLocalScale(Property(source, "scale", Vec3::One()));
        object.SetActive(Property(source, "active", true));
        object.SetTag(Property<std::string>(source, "tag"));
        if (const DataNode* name = source.Find("layer")) {
            const int layer = layers::Find(name->AsText());
            if (layer < 0) name->Fail(fmt::format("there is no layer \"{}\"", name->text));
            object.SetLayer(layer);
        }
    }

    /// A list stands for several components of one class.
    void AddComponents(SceneObject& object, const DataNode& entry) {
        if (!entry.IsList()) return AddComponent(object, entry.key, entry);
        for (const DataNode& each : entry.items) AddComponent(object, entry.key, each);
    }

    // Attaches the component at once, so that later passes can find it by type, but only notes its
    // fields. They are read at the end of Build, when every node they may name exists.
    void AddComponent(SceneObject& object, const std::string& name, const DataNode& fields) {
        const Ptr<Component> component = ComponentRegistry::Make(name);
        if (!component) {
            fields.Fail(fmt::format("there is no component \"{0}\" (a child is \"+{0}\")", name));
        }
        object.AddComponent(component);
        unread.emplace_back(component, &fields);
    }

    static void AddShapes(Model& model, const Ref<SceneObject>& bone, const DataNode& shapes,
                          bool flipped) {
        if (model.bones.size() == Mesh::kMaxBones)
            shapes.Fail("too many nodes of one model have shapes");
        // The shapes are given the index that the node takes in `bones` on the next line, so the
        // two must stay in this order.
        model.assembly.Add(shapes, static_cast<int>(model.bones.size()), flipped);
        model.bones.push_back(bone);
    }

    // A renderer the node already has is kept. Without one, a single bone must be the top node
    // itself, since its shapes started the model, and a plain MeshRenderer will do. Several bones
    // get a SkinnedMeshRenderer.
    static void FinishModel(Model& model) {
        Ref<MeshRenderer> renderer = model.top->GetComponent<MeshRenderer>();
        if (!renderer && model.bones.size() == 1)
            renderer = model.top->AddComponent<MeshRenderer>();
        if (!renderer) renderer = model.top->AddComponent<SkinnedMeshRenderer>();
        renderer->mesh = PerBoot<BuiltMeshes>().Share(model.assembly.TakeMesh());
        if (const auto skinned = renderer.As<SkinnedMeshRenderer>()) {
            // An explicit plain MeshRenderer is not replaced, and several bones under it are
            // reported as an error.
            skinned->bones = model.bones;
        } else if (model.bones.size() > 1) {
            model.source->Fail("nodes below this have shapes, so it needs a SkinnedMeshRenderer");
        }
    }

    // A deque, because AddNode holds pointers to models while it adds more, and adding at the end
    // of a deque leaves them valid.
    std::deque<Model> models;
    std::vector<std::pair<Ref<Component>, const DataNode*>> unread;
};

// The initialiser registers the kind as a side effect. Each entry gets a fresh builder, so no
// models or unread fields carry over.
const bool registered = assets::AddKind<SceneObject>({
    .suffixes = {"", ".prefab", ".tpl"},
    .collection = "templates",
    .fromEntry = [](const DataNode& source) { return TemplateBuilder().Build(source); },
});

}  // namespace
