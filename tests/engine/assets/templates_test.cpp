/*
 * Writes small YAML templates into the test's content, loads them as scene objects and checks the
 * nodes, fields, faults and meshes that come out. Most tests go through one helper that puts the
 * text in a single file and asks for one entry of it, and a test component takes the values that
 * templates fill in. A faulty template is expected to give a null object and one logged error,
 * which the test takes off the log again. Two tests hold large maps to a time limit, and the last
 * two follow written shapes into shared meshes.
 */
#include <chrono>
#include <sstream>

#include "engine/assets/assets.h"
#include "engine/assets/source/yaml.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_rect.h"
#include "support/content_test.h"
#include "support/logged_errors.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

// Has one field for each kind of value a template can write: text, a list, a node, a component on
// a node, and an asset.
struct TrialPart : Component {
    // The strings are the keys allowed under TrialPart in a template. A key that is not among them
    // is a fault, as "lable" shows further down.
    void Describe(Fields& fields) override {
        fields("label", label)("numbers", numbers)("target", target)("other", other)("sprite",
                                                                                     sprite);
    }

    std::string label;
    std::vector<int> numbers;
    Ref<SceneObject> target;
    Ref<TrialPart> other;
    Ptr<Sprite> sprite;
};
// Templates give a component by its name as text, so the type has to be registered; an unknown
// name ends in the "no component" fault.
REGISTER_COMPONENT(TrialPart);

class Templates : public ContentTest {
protected:
    // Each call overwrites the same file, so a loop can load one text after another. Line numbers
    // in logged errors count from the start of the entries given here.
    Ptr<SceneObject> Load(std::string_view entries, const std::string& name = "it") {
        Write("assets/trial/all.templates.yaml", entries);
        return assets::Load<SceneObject>("trial/" + name);
    }

    // Lists direct children only, in their order, so that ElementsAre checks the order and the
    // absence of others too.
    static std::vector<std::string> ChildNames(const SceneObject& object) {
        std::vector<std::string> names;
        for (const auto& child : object.Children()) names.push_back(child->Name());
        return names;
    }
};

TEST_F(Templates, ExtendIncludeAndChangeInnerNodes) {
    Write("assets/trial/popup.yaml", R"(
params: {title: none}
+Frame:
  rect: {size: [600, 800], y: 5}
  +Title: {TrialPart: {label: $title, numbers: [1]}}
  +Spare: {}
)");
    // The entry changes what it takes from popup: the new size replaces the old while y stays 5,
    // numbers+ appends to [1], and Back is put in before Title. Inner uses the same file again by
    // its full path and passes no title, so its label must stay "none" and not become "Shop".
    const Ptr<SceneObject> window = Load(R"(
it:
  use: popup
  title: Shop
  remove: [/Spare]
  /Frame: {rect: {size: [500, 300]}}
  /Title: {TrialPart: {numbers+: [2]}}
  +Frame/Back: {before: Title, active: false}
  +Inner: {use: trial/popup.prefab}
)");
    EXPECT_THAT(ChildNames(*window->Require("Frame")), ElementsAre("Back", "Title"));
    EXPECT_FALSE(window->Require("Frame/Back")->ActiveSelf());
    EXPECT_EQ(window->Require<UiRect>("Frame")->Size(), Vec2(500, 300));
    EXPECT_EQ(window->Require<UiRect>("Frame")->AnchoredPosition().y, 5);
    EXPECT_EQ(window->Require<TrialPart>("Frame/Title")->label, "Shop");
    EXPECT_THAT(window->Require<TrialPart>("Frame/Title")->numbers, ElementsAre(1, 2));
    EXPECT_EQ(window->Require<TrialPart>("Inner/Frame/Title")->label, "none");
}

TEST_F(Templates, ArgumentsOfAFamilysRowReachTheBasesOfItsBase) {
    // Values go from row to _slime to _beast. Row 1 gives nothing, so m1 has size 2 from _slime
    // and legs 4 from _beast. The key "2 3" makes two entries with their own $id as size, hence
    // "slime 3 0" for m3. Row 4 fills size and legs in the order of columns, then its trailing map
    // sets kind and adds a node.
    constexpr std::string_view kFamily = R"(
_beast:
  params: {kind: beast, size: 1, legs: 4}
  TrialPart: {label: $kind $size $legs}
_slime: {use: _beast, params: {size: 2}, kind: slime, tag: size$size}
m$id:
  use: _slime
  columns: [size, legs]
  rows:
    1: {}
    2 3: [$id, 0]
    4: [5, 6, {kind: king, +Crown: {}}]
)";
    for (const auto& [name, label] :
         {std::pair("m1", "slime 2 4"), {"m3", "slime 3 0"}, {"m4", "king 5 6"}}) {
        EXPECT_EQ(Load(kFamily, name)->GetComponent<TrialPart>()->label, label);
    }
    // The tag is written in _slime, yet it must show the row's size 5 and not the 2 that _slime
    // itself sets.
    EXPECT_EQ(Load(kFamily, "m4")->Tag(), "size5");
    EXPECT_TRUE(Load(kFamily, "m4")->Find("Crown"));
    // An entry with a leading underscore serves as a base but cannot be loaded by its name.
    EXPECT_FALSE(Load(kFamily, "_slime"));
}

TEST_F(Templates, RepeatAndLeaveOut) {
    // The item adds the index, which starts at 0, so 5 and 7 become 5 + 0 and 7 + 1. Of the cells,
    // y turns slowest and only 2a fails the condition. What follows # keeps the two keys apart
    // without becoming part of the node's name.
    const Ptr<SceneObject> row = Load(R"(
it:
  TrialPart: {numbers: [0, {for: {n: [5, 7]}, item: $(n + index)}]}
  +Cell$y$x: {for: {y: 1..2, x: [a, b]}, if: $(y == 1 or x == 'b')}
  +Same#$i: {for: {i: 1..2}}
)");
    EXPECT_THAT(ChildNames(*row), ElementsAre("Cell1a", "Cell1b", "Cell2b", "Same", "Same"));
    EXPECT_THAT(row->GetComponent<TrialPart>()->numbers, ElementsAre(0, 5, 8));
}

TEST_F(Templates, Expressions) {
    // Names in a theme file can be used by templates without a let.
    Write("theme/trial.yaml", "trialSizes: {big: 40, steps: [1, 2]}");
    // With n = 3 the first is 1 + 2 * 2 / -4 = 0. Large whole numbers keep all their digits, at
    // counts from 0, $$ stands for one dollar sign, and alpha turns 0.2 into 0.2 * 255 = 51, or 33
    // in hex.
    const std::pair<const char*, const char*> cases[] = {
        {"$(1 + 2 * (n - 1) / -4)", "0"},
        {"$(10440301 + n)", "10440304"},
        {"$trialSizes.big", "40"},
        {"$at(trialSizes.steps 1)", "2"},
        {"icon_$pad(n 2).png", "icon_03.png"},
        {"$n.png costs $$$n", "3.png costs $3"},
        {"$('a' if n > 3 else 'b')", "b"},
        {"$alpha('ff0000' 0.2)", "#ff000033"},
    };
    for (const auto& [written, value] : cases) {
        // The doubled braces are fmt's way to write single ones; the first line reads let: {n: 3}.
        EXPECT_EQ(Load(fmt::format("let: {{n: 3}}\nit: {{tag: {}}}", written))->Tag(), value);
    }
}

TEST_F(Templates, FieldsFindTheNearestNodeOrElseATemplate) {
    // Both cells hold an Icon, so each Deep has to find the one in its own cell. No node is called
    // shot, so that name falls back to the template. The bind entry looks for a node named like
    // the field, and ".." is the parent, here B.
    const Ref<SceneObject> copy = Load(R"(
shot: {}
_cell:
  +Icon: {}
  +Deep: {TrialPart: {target: Icon, other: /}}
it:
  TrialPart: {target: shot, bind: [other]}
  +A: {use: _cell}
  +B: {use: _cell, +other: {TrialPart: {target: .., sprite: {size: 4, rect: full}}}}
)")
                                      ->Instantiate();
    // Compared with nodes of the copy: a reference that still pointed into the loaded source would
    // fail.
    EXPECT_EQ(copy->Require<TrialPart>("B/Deep")->target, copy->Find("B/Icon"));
    EXPECT_EQ(copy->Require<TrialPart>("A/Deep")->other, copy->GetComponent<TrialPart>());
    EXPECT_EQ(copy->GetComponent<TrialPart>()->target, assets::Load<SceneObject>("trial/shot"));
    EXPECT_EQ(copy->GetComponent<TrialPart>()->other->target, copy->Find("B"));
    EXPECT_EQ(copy->GetComponent<TrialPart>()->other->sprite->size, Vec2(4, 4));
}

TEST_F(Templates, AFaultNamesItsFileLineAndReason) {
    const std::pair<const char*, const char*> cases[] = {
        {"Nope: {}", "no component \"Nope\""},
        {"colour: red", "\"colour\" is no property"},
        {"TrialPart: {lable: x}", "no field \"lable\""},
        {"TrialPart: {target: Nope}", "no node or template \"Nope\""},
        {"TrialPart: {target: Twin}", "could be it/A/Twin or it/B/Twin"},
        {"TrialPart: {target: it}", "refers back to this"},
        {"TrialPart: {sprite: nope}", "no asset \"nope\""},
        {"use: nope", "no \"nope\" to use"},
        {"use: it", "ends up using itself"},
        {"/Nope: {}", "no node \"Nope\""},
        {"/Twin: {}", "several nodes"},
        {"+A/Twin: {}", "exists"},
        {"+A: {}", "stands twice"},
        {"tag: $nope", "$nope is not defined"},
        {"tag: $(1 +)", "a value is missing"},
        {"scale: $ink", "is not a number"},
        {"layer: Nope", "no layer"},
        {"shapes: [{sphere: 1, colour: red}]", "\"colour\" has no meaning"},
        {"tag: [a}", "illegal flow end"},
    };
    for (const auto& [line, reason] : cases) {
        // The line under test is always the fourth, which is why :4: is expected. A Twin under
        // both A and B makes that name ambiguous for the cases that need it.
        EXPECT_FALSE(Load(fmt::format("it:\n  +A: {{+Twin: }}\n  +B: {{+Twin: }}\n  {}\n", line)));
        EXPECT_THAT(TakeLoggedErrors(),
                    ElementsAre(AllOf(HasSubstr("assets/trial/all.templates.yaml:4: "),
                                      HasSubstr(reason))));
    }
}

TEST_F(Templates, ANameLongerThanAnyKeyIsRefusedBeforeItIsLookedUp) {
    // Every folder on the way down would be looked up and remembered.
    std::string deep;
    // Gives 4,000 characters, well over the limit of 256. The name is then tried both as a base
    // and as an asset, since each is looked up in its own way.
    for (int step = 0; step < 2000; ++step) deep += "a/";
    for (const std::string& line : {"use: " + deep + "x", "TrialPart: {sprite: " + deep + "x}"}) {
        EXPECT_FALSE(Load("it:\n  " + line + "\n"));
        EXPECT_THAT(TakeLoggedErrors(),
                    ElementsAre(AllOf(HasSubstr("all.templates.yaml:2: "),
                                      HasSubstr("a name has at most 256 characters"))));
    }
}

TEST(YamlSources, AMapOfManyKeysIsReadAtOnceAndARepeatedOneIsStillFound) {
    constexpr int kKeys = 10'000;
    std::string text;
    for (int key = 0; key < kKeys; ++key) text += fmt::format("k{}: {}\n", key, key);
    // Parses straight from memory; the name passed in is there for the messages, as the last check
    // shows.
    const auto parse = [](const std::string& text) {
        std::istringstream stream(text);
        return yaml::Parse(stream, std::make_shared<const std::string>("many.yaml"));
    };
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(parse(text).items.size(), kKeys);
    // Searching the map for each key took seconds here, and 96 s for 40,000 keys.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    try {
        parse(text + "k0: again\n");
        ADD_FAILURE() << "a repeated key was taken";
    } catch (const ContentError& error) {
        EXPECT_THAT(error.what(), HasSubstr("many.yaml:10001: \"k0\" stands twice"));
    }
}

TEST_F(Templates, AMapOfManyKeysIsExpandedAtOnce) {
    constexpr int kKeys = 40'000;
    std::string text = "let:\n  table:\n";
    for (int key = 0; key < kKeys; ++key) text += fmt::format("    k{0}: {0}\n", key);
    // Asks for the last key, so the whole table has to be there after expansion.
    text += "it: {tag: $table.k39999}\n";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Load(text)->Tag(), "39999");
    // Each key was looked for in the keys before it: 45 s under the sanitizers. Indexed it takes
    // about a second, and up to five on a machine busy with other work.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
}

TEST_F(Templates, AModelIsOneSharedMeshWhoseBonesAreItsNodes) {
    // ArmR is not written out: mirror makes it from ArmL with x negated, so its position is 1, 2,
    // 0 and its box sits at x = 3. Aura has a renderer of its own and stays out of the shared
    // mesh.
    const Ptr<SceneObject> source = Load(R"(
it:
  shapes: []
  +ArmL:
    mirror: ArmR
    position: [-1, 2, 0]
    shapes: [{box: 1, at: [-3, 0, 0], color: ff0000}]
  +Aura: {MeshRenderer: {}, shapes: [{plane: 1}]}
)");
    const Ref<SceneObject> model = source->Instantiate();
    const auto renderer = model->GetComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(renderer->mesh, source->GetComponent<MeshRenderer>()->mesh);
    ASSERT_THAT(renderer->bones, ElementsAre(model, model->Find("ArmL"), model->Find("ArmR")));
    EXPECT_EQ(renderer->bones[2]->Position(), Vec3(1, 2, 0));
    for (const MeshVertex& vertex : renderer->mesh->Vertices()) {
        // Positions are relative to the bone, so ArmL's box of width 1 at -3 spans -3.5 to -2.5
        // without the arm's own -1. Bone 0 is the root, which has no shapes, so any vertex not on
        // bone 1 belongs to ArmR.
        EXPECT_NEAR(vertex.position.x, vertex.bone == 1 ? -3 : 3, 0.5f);
        EXPECT_EQ(vertex.color, Color::Hex(0xff0000));
    }
    // A plane is two triangles, hence six indices.
    EXPECT_EQ(model->Require<MeshRenderer>("Aura")->mesh->Indices().size(), 6u);
}

TEST_F(Templates, ModelsOfTheSameShapesShareOneMesh) {
    // Orbs 1 and 2 both take the defaults; 3 differs only in colour and 4 only in size, so each of
    // the two must be enough to need another mesh.
    constexpr std::string_view kFamily = R"(
orb$id:
  params: {color: ff0000, size: 0.5}
  columns: [color, size]
  shapes: [{sphere: $size, color: $color, sides: 6}]
  rows:
    1 2: {}
    3: [00ff00]
    4: [ff0000, 0.6]
)";
    const auto meshOf = [&](const std::string& name) {
        return Load(kFamily, name)->GetComponent<MeshRenderer>()->mesh;
    };
    const Ptr<Mesh> first = meshOf("orb1");
    EXPECT_EQ(meshOf("orb2"), first);
    EXPECT_NE(meshOf("orb3"), first);
    EXPECT_NE(meshOf("orb4"), first);
}

}  // namespace
