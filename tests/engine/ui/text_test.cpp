/*
 * Checks text from measuring to pixels, along with the field and the dropdown built on it. Layout
 * tests read sizes and line counts directly; drawing tests take a picture and count or sample
 * colours; control tests type and tap with the simulated finger and compare the text and the
 * events reported. Labels are made by AddText, which the helper for fields uses too, so a field's
 * label and placeholder are ordinary texts inside its box.
 */
#include "engine/ui/text/text.h"

#include "base/text.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/text/dropdown.h"
#include "engine/ui/text/input_field.h"
#include "engine/ui/text/world_text.h"
#include "support/picture.h"
#include "support/ui_test.h"

namespace {

constexpr Color kInk = Color::Hex(0x2B2350);
// A pure colour, which the pictures below can count without mistaking the white of other text for
// it.
constexpr Color kRed = Color::Hex(0xFF0000);
constexpr TextDecor kToy{.outline = kInk, .shadow = kInk};

class TextTest : public UiTest {
protected:
    Ref<Text> AddText(std::string content, const Rect& area, const TextStyle& style = {},
                      const Ref<SceneObject>& parent = nullptr) {
        const Ref<Text> label = AddBox("Text", area, parent)->AddComponent<Text>();
        label->SetText(std::move(content));
        label->SetStyle(style);
        return label;
    }

    // The field covers 100 to 300 by 100 to 160 on the screen, which the tap positions in the
    // tests rely on. Label and placeholder fill the same area.
    Ref<InputField> AddField() {
        const Ref<SceneObject> box = AddImage("Field", {100, 100, 200, 60});
        const Ref<InputField> field = box->AddComponent<InputField>();
        field->label = AddText("", {0, 0, 200, 60}, {.align = Alignment::Left}, box);
        field->placeholder = AddText("Name", {0, 0, 200, 60}, {}, box);
        return field;
    }
};

TEST_F(TextTest, KnowsItsSizeAtOnceEvenWhileInactive) {
    const Ref<Text> label = AddText("one two", {0, 0, 500, 50}, {.size = 20});
    // No frame runs in this test, so each answer below has to be worked out when it is asked for.
    label->Node()->SetActive(false);
    EXPECT_EQ(label->Layout().lineCount, 1);
    // The box is now just wide enough for the first two words, so the third wraps. Two lines at 24
    // each, for a size of 20, make the 48.
    label->Area().SetWidth(label->PreferredWidth());
    label->SetText("one two three");
    EXPECT_FLOAT_EQ(label->PreferredHeight(), 48);
    EXPECT_EQ(label->Layout().lineCount, 2);
}

TEST_F(TextTest, DrawsLettersOverTheirOutlineInOneCall) {
    AddImage("Sky", {0, 0, 720, 1280})->GetComponent<Image>()->SetColor(Color::Hex(0x4FB3E8));
    AddText("Victory!", {0, 1100, 720, 160}, {.size = 130, .bold = true})->SetDecor(kToy);
    AddText("Chapter 12: <color=#FFD84A>Whispering Woods</color>", {0, 1020, 720, 60}, {.size = 42})
        ->SetDecor(kToy);
    AddText("勇者的冒险，获得金币 +1,250", {0, 940, 720, 60}, {.size = 42})->SetDecor(kToy);
    const std::string sample = "Attack +35%, <b>Max HP</b> 8,460. Quick jumping foxes vex Björn.";
    float y = 860;
    // The rows stand 70 apart, as high as their boxes, and the decorated copies start 300 lower,
    // so no two samples overlap.
    for (const float size : {14, 18, 22, 28}) {
        AddText(sample, {20, y, 680, 70}, {.size = size})->SetColor(kInk);
        AddText(sample, {20, y - 300, 680, 70}, {.size = size})->SetDecor(kToy);
        y -= 70;
    }
    const Ref<Text> zoomed = AddText("<color=#FF0000>I</color>g&", {310, 130, 100, 50});
    zoomed->SetDecor({.outline = kInk});
    zoomed->Node()->SetLocalScale(Vec3::One() * 9);

    const Picture picture = Picture::Take();
    picture.Save("text");
    // One call is for the sky and one for the texts together, whatever their size, decoration or
    // script.
    EXPECT_EQ(graphics::LastFrame().drawCalls, 2);
    // This area holds the start of the Chinese line, so the white pixels show that its letters
    // were really drawn.
    EXPECT_GT(picture.Count({0, 940, 360, 60}, Color::White()), 1000);
    const Rect stem = zoomed->Layout().characters[15].ink;
    const auto at = [&](float x) {
        return picture.At(zoomed->Node()->LocalToWorld({x, stem.Center().y, 0}).XY());
    };
    // Nine times enlarged, the edge is still within two pixels.
    EXPECT_THAT(at(stem.x + 0.25f), IsColor(kRed));
    EXPECT_THAT(at(stem.x - 0.25f), IsColor(kInk));
}

TEST_F(TextTest, KeepsItsLettersWhenTheAtlasTurnsAPage) {
    const Rect area{0, 0, 200, 100};
    AddText("<color=#FF0000>Hi</color>", area, {.size = 80});
    // Has to be counted before the crowd is added, as it is the measure for the second picture.
    const int before = Picture::Take().Count(area, kRed);

    std::u32string many;
    for (char32_t c = U'一'; many.size() < 200; ++c) many += c;
    const Ref<Text> crowd = AddText(text::Encode(many), {0, 200, 720, 1000});
    // Four vertices for each of the 200 characters, so none was dropped while the atlas grew.
    EXPECT_EQ(crowd->GetMesh().vertices.size(), many.size() * 4);
    EXPECT_GT(GlyphAtlas::Instance().Page()->Width(), 1024);
    RunFrames();
    // Without this floor, two pictures with no red in them would pass as equal.
    EXPECT_GT(before, 500);
    EXPECT_EQ(Picture::Take().Count(area, kRed), before);
}

TEST_F(TextTest, AppearsInTheWorld) {
    const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 2;
    camera->Node()->SetPosition({0, 0, -5});
    const Ref<WorldText> sign = SceneObject::Create("Sign")->AddComponent<WorldText>();
    sign->color = kRed;
    sign->SetText("12 34");
    // A band around the middle of the 1280 high screen, where the camera shows the world's origin
    // and with it the sign.
    const Rect line{0, 560, 720, 160};
    const int both = Picture::Take().Count(line, kRed);
    // Comparing two texts in the same band shows that the digits after the space were drawn and
    // that a change of text reaches the next picture.
    sign->SetText("12");
    EXPECT_GT(both, Picture::Take().Count(line, kRed) + 2000);
}

TEST_F(TextTest, AFieldEditsAtItsCaret) {
    const Ref<InputField> field = AddField();
    field->characterLimit = 5;
    field->validator = [](const std::string&, int, char32_t c) { return c == '#' ? U'\0' : c; };
    // Typed before the field has been tapped, so none of it may arrive.
    finger.Type("unheard");
    finger.Tap(field);
    // The validator drops the #, and the five characters before the ! fill the limit, which counts
    // characters and not bytes. The tag is shown as typed.
    finger.Type("<b>#金币!");
    EXPECT_EQ(field->label->GetText(), "<b>金币");
    EXPECT_FALSE(field->placeholder->Enabled());

    // Delete does nothing at the end; Left and Backspace remove 金; Backspace does nothing at the
    // start; the last Delete removes the <. That leaves b>币 with the caret in front.
    for (const Key key :
         {Key::Delete, Key::Left, Key::Backspace, Key::Home, Key::Backspace, Key::Delete}) {
        finger.PressKey(key);
    }
    finger.Type("a");
    // A tap to the right of the text sets the caret behind its last character, so the z goes to
    // the end.
    finger.TapAt({290, 130});
    finger.Type("z");
    EXPECT_EQ(field->GetText(), "ab>币z");
    field->SetPassword(true);
    EXPECT_EQ(field->label->GetText(), "•••••");
}

TEST_F(TextTest, AFieldScrollsAndEndsItsEditBeforeTheNextClick) {
    const Ref<InputField> field = AddField();
    const Ref<Button> button = AddImage("Send", {400, 100, 100, 60})->AddComponent<Button>();
    std::string log;
    field->onEndEdit += {field, [&](const std::string& value) { log += value + "|"; }};
    button->onClick += {button, [&] { log += "click|"; }};

    finger.Tap(field);
    // While being edited, the label holds just the stretch of text that fits around the caret;
    // once the edit ends, it shows the beginning again.
    finger.Type("far more than fits here");
    EXPECT_THAT(field->label->GetText(), testing::EndsWith("here"));
    EXPECT_LE(field->label->PreferredWidth(), 200);
    finger.Tap(button);
    EXPECT_THAT(field->label->GetText(), testing::StartsWith("far"));

    // SetText adds nothing to the log. Enter and switching the object off each end an edit, which
    // makes the two entries of x.
    field->SetText("x");
    finger.Tap(field);
    finger.PressKey(Key::Enter);
    finger.Tap(field);
    field->Node()->SetActive(false);
    EXPECT_EQ(log, "far more than fits here|click|x|x|");
}

TEST_F(TextTest, ADropdownOffersItsOptionsOverEverything) {
    const Ref<SceneObject> box = AddImage("Choice", {100, 600, 200, 60});
    const Ref<Dropdown> dropdown = box->AddComponent<Dropdown>();
    dropdown->caption = AddText("", {0, 0, 200, 60}, {}, box);
    dropdown->list = AddImage("List", {0, -300, 200, 300}, box);
    // The list and its row serve as a pattern and stay hidden; the test taps entries under names
    // that the dropdown gives them.
    dropdown->list->SetActive(false);
    const Ref<SceneObject> row = AddImage("Row", {0, 0, 200, 50}, dropdown->list);
    row->AddComponent<Toggle>();
    AddText("", {0, 0, 200, 50}, {}, row);
    // Added later and covering heights 0 to 600, it lies over the place where the list opens, 300
    // to 600, so the taps succeed only if the open list is in front.
    AddImage("Cover", {0, 0, 720, 600});
    dropdown->SetOptions({"Low", "Medium", "High"});
    std::vector<int> reported;
    dropdown->onValueChanged += {dropdown, [&](int index) { reported.push_back(index); }};

    // Picking the same entry again closes the list but reports nothing, hence a single 2, which
    // counted from zero is High.
    for (const char* second : {"Item 2", "Item 2"}) {
        finger.Tap(dropdown);
        finger.Tap(second);
        EXPECT_FALSE(dropdown->IsOpen());
    }
    finger.Tap(dropdown);
    // A tap away from the list closes it without a choice.
    finger.TapAt({600, 1200});
    EXPECT_FALSE(SceneObject::FindInScene("Dropdown List"));
    EXPECT_EQ(reported, std::vector{2});
    EXPECT_EQ(dropdown->caption->GetText(), "High");
}

}  // namespace
