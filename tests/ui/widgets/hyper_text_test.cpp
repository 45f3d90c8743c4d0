/*
 * Follows link markup from its source text to coloured text, then to rectangles, underlines and
 * taps. The fixture places a text inside a scroll view and collects what the two notify handlers
 * receive. Taps are aimed through the link rectangles, which are filled when the mesh is built, so
 * a test that changes the text or its width calls Rebuild before using them. The last test covers
 * a separate component that draws a row of underscores under a label.
 */
#include "ui/widgets/text/hyper_text.h"

#include "engine/device/device.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/image.h"
#include "support/logged_errors.h"
#include "support/ui_test.h"

namespace {

// A text over a scroll view, as a window would place it.
constexpr std::string_view kView = R"yaml(
rect: {anchor: bottom-left, pivot: bottom-left, size: [600, 400], pos: [60, 400]}
ScrollView: {content: Body}
+Body:
  rect: {anchor: stretch}
  +Rules:
    rect: {anchor: stretch}
    HyperText:
      text: "Read <url=https://example.org/rules color=#3399FF>the rules</url> first."
      size: 32
      align: left
      Scroll: ../..
)yaml";

class RichText : public UiTest {
protected:
    RichText() {
        view = AddView(kView);
        text = view->Require<HyperText>("Body/Rules");
        // The handlers record values in order, so a test can check both what was sent and how
        // often.
        text->NotifyUrl = {view, [this](const std::string& url) { urls.push_back(url); }};
        text->NotifyMsg = {view, [this](const std::string& msg) { messages.push_back(msg); }};
        Rebuild();
    }

    /// Builds the mesh, as drawing does, and lets the underlines follow.
    void Rebuild() {
        text->GetMesh();
        RunFrames();
    }

    // ScreenToLocal gives the place of the screen's origin in the text's own space, and
    // subtracting it reverses the mapping. If that origin were at local (-360, -600), local (0, 0)
    // would be screen (360, 600).
    Vec2 ToScreen(Vec2 local) const {
        // The canvas is one unit to a pixel, so only the origin differs.
        return local - text->Area().ScreenToLocal({0, 0});
    }

    // Counts these children whether active or not, so an empty result means the underlines are
    // gone and not merely hidden.
    std::vector<Ref<Image>> Underlines() const {
        std::vector<Ref<Image>> found;
        for (const auto& child : text->Node()->Children()) {
            if (child->Name() == "underline") found.push_back(child->GetComponent<Image>());
        }
        return found;
    }

    Ref<SceneObject> view;
    Ref<HyperText> text;
    std::vector<std::string> urls;
    std::vector<std::string> messages;
};

TEST_F(RichText, ConvertsLinksToColouredTextAndCountsTheirPlaces) {
    struct Case {
        const char* markup;
        const char* shown;
        std::vector<HyperText::HyperTextInfo> links;
    };
    const Color white = Color::White();
    // Places count characters of the shown text, tags included, so é is one place although it
    // takes two bytes. In the é case the second link starts at 1 + 17 + 3 + 8 + 5 = 34: the é, the
    // opening tag, "one", the closing tag and " and ". A closing tag of another kind, a line break
    // inside the link or a space after the slash leaves the markup as plain text with no link.
    // Five colour digits fall back to white, while a doubled # and spaces around the colour are
    // accepted. Six digits gain an alpha of FF.
    const Case cases[] = {
        {"abcd<url=http://a.b>link</url>",
         "abcd<color=#FFFFFFFF>link</color>",
         {{.key = "url",
           .value = "http://a.b",
           .color = white,
           .startIndex = 4,
           .index = 21,
           .length = 4}}},
        {"<msg=hello color=#00FF0080>hi</msg>",
         "<color=#00FF0080>hi</color>",
         {{.key = "msg", .value = "hello", .color = {0, 1, 0, 128 / 255.f}, .length = 2}}},
        {"<url=a color= #FF000080 >x</url>",
         "<color=#FF000080>x</color>",
         {{.key = "url", .value = "a", .color = {1, 0, 0, 128 / 255.f}, .length = 1}}},
        {"<url=a>x</msg>", "<url=a>x</msg>", {}},
        {"<url=a>x\ny</url>", "<url=a>x\ny</url>", {}},
        {"<url=a>x</ url>", "<url=a>x</ url>", {}},
        {"<url=a color=#12345>x</url>",
         "<color=#FFFFFFFF>x</color>",
         {{.key = "url", .value = "a", .color = white, .length = 1}}},
        {"<url=a color=##112233>x</url>",
         "<color=#112233FF>x</color>",
         {{.key = "url", .value = "a", .color = Color::Bytes(0x11, 0x22, 0x33, 255), .length = 1}}},
        // The second link's place counts the shorter form of the first.
        {"é<msg=first>one</msg> and <url=second>two</url>",
         "é<color=#FFFFFFFF>one</color> and <color=#FFFFFFFF>two</color>",
         {{.key = "msg",
           .value = "first",
           .color = white,
           .startIndex = 1,
           .index = 18,
           .length = 3},
          {.key = "url",
           .value = "second",
           .color = white,
           .startIndex = 34,
           .index = 51,
           .length = 3}}},
        // Both coloured links of one line keep their own text and what lies between them.
        {"<url=a color=#FF0000>red</url> or <url=b color=#0000FF>blue</url>",
         "<color=#FF0000FF>red</color> or <color=#0000FFFF>blue</color>",
         {{.key = "url", .value = "a", .color = {1, 0, 0, 1}, .length = 3},
          {.key = "url",
           .value = "b",
           .color = {0, 0, 1, 1},
           .startIndex = 32,
           .index = 49,
           .length = 4}}},
    };
    // One text component takes the cases in turn, so links left over from the case before would
    // show up as a wrong count.
    for (const Case& c : cases) {
        text->SetText(c.markup);
        EXPECT_EQ(text->GetText(), c.markup);
        EXPECT_EQ(text->ShownText(), c.shown) << c.markup;
        ASSERT_EQ(text->Links().size(), c.links.size()) << c.markup;
        for (size_t at = 0; at < c.links.size(); ++at) {
            const auto& link = text->Links()[at];
            const auto& expected = c.links[at];
            EXPECT_EQ(link.key, expected.key) << c.markup;
            EXPECT_EQ(link.value, expected.value) << c.markup;
            EXPECT_EQ(link.color, expected.color) << c.markup;
            EXPECT_EQ(link.startIndex, expected.startIndex) << c.markup;
            // The opening tag, such as <color=#FFFFFFFF>, is 17 characters long: 7 for "<color=",
            // 9 for the colour and 1 for the bracket. The link's own text starts right after it,
            // so a start of 4 gives 21.
            EXPECT_EQ(link.index, expected.startIndex + 17) << c.markup;
            EXPECT_EQ(link.length, expected.length) << c.markup;
        }
    }
}

TEST_F(RichText, AColourThatIsNoNumberLeavesTheShownTextAsItWas) {
    const std::string before = text->ShownText();
    // The colour has six places but G is no hex digit. Unlike a colour with too few digits, which
    // falls back to white, this logs an error, and the text from the fixture stays on show.
    text->SetText("<url=a color=#GG0000>x</url>");
    ExpectLoggedError("HyperText :: UpdateContent");
    EXPECT_EQ(text->ShownText(), before);
    EXPECT_EQ(text->Links().size(), 1u);
}

TEST_F(RichText, ATapReachesALinkWithinItsBorder) {
    // Copied by value, because pressing changes the shown text and its mesh may then be built
    // again.
    const Rect rect = text->Links()[0].rectList.at(0);
    struct Case {
        Vec2 offset;  // from the rectangle's left edge, halfway up; the finger is on whole pixels
        bool pressed;
    };
    // The points lie just inside and just outside a border of about 10 around the rectangle: 9 to
    // the left hits and 11 misses, 6 below hits and 11 misses. The last two are also 6 to the
    // left, so the border holds past the corner too.
    for (const Case c :
         {Case{{-9, 0}, true}, Case{{-11, 0}, false}, Case{{-6, -rect.height / 2 - 6}, true},
          Case{{-6, -rect.height / 2 - 11}, false}}) {
        finger.PressAt(ToScreen({rect.x, rect.y + rect.height / 2}) + c.offset);
        // A pressed link is shown at 0.7 of its colour, with fractions dropped: 0x33 is 51 and
        // becomes 35 (0x23), 153 becomes 107 (0x6B), 255 becomes 178 (0xB2).
        EXPECT_EQ(text->ShownText().find("#236BB2FF") != std::string::npos, c.pressed)
            << c.offset.x << ", " << c.offset.y << ": " << text->ShownText();
        finger.Release();
    }
    // Two of the four points hit, and each sends its address once, after the release.
    EXPECT_EQ(urls,
              (std::vector<std::string>{"https://example.org/rules", "https://example.org/rules"}));
    EXPECT_EQ(text->ShownText(), "Read <color=#3399FFFF>the rules</color> first.");
}

TEST_F(RichText, PressingDarkensTheLinkAndItsUnderlineAndDraggingOffFiresNothing) {
    const Rect rect = text->Links()[0].rectList.at(0);
    ASSERT_EQ(Underlines().size(), 1u);
    const Ref<Image> line = Underlines()[0];
    EXPECT_EQ(line->GetColor(), Color::Bytes(0x33, 0x99, 0xFF, 255));
    EXPECT_EQ(line->Area().Size(), Vec2(rect.width, 2));
    // The line is 2 high and sits 3 below the rectangle's lower edge, starting at its left.
    EXPECT_EQ(line->Node()->LocalPosition(), Vec3(rect.x, rect.y - 3, 0));

    finger.PressAt(ToScreen(rect.Center()));
    // The underline takes its colour when the text is built again, so the press shows there only
    // after this. The same image is then checked, which means it is recoloured and not replaced.
    Rebuild();
    const Color dark = Color::Bytes(0x33, 0x99, 0xFF, 255);
    EXPECT_EQ(line->GetColor(), Color(dark.r * 0.7f, dark.g * 0.7f, dark.b * 0.7f, 1));
    // Ends 200 above the link, well outside its border. Leaving restores the colour before the
    // finger is lifted, and the later release sends nothing.
    finger.MoveTo(ToScreen(rect.Center()) + Vec2(0, 200), 3);
    Rebuild();
    EXPECT_EQ(line->GetColor(), dark);
    EXPECT_EQ(text->ShownText(), "Read <color=#3399FFFF>the rules</color> first.");
    finger.Release();
    EXPECT_TRUE(urls.empty());

    // Without a handler a "url" goes to the browser; a "msg" without one does nothing.
    static std::vector<std::string> opened;
    opened.clear();
    Device::Instance().browser = [](const std::string& address) {
        opened.push_back(address);
        return true;
    };
    text->NotifyUrl = nullptr;
    finger.PressAt(ToScreen(rect.Center()));
    finger.Release();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/rules"}));
}

TEST_F(RichText, ADragOnTheTextScrollsItsView) {
    // The body is made taller than the 400 of its view, since otherwise there would be nothing to
    // scroll.
    view->Require<UiRect>("Body")->SetHeight(1200);
    RunFrames();
    const float before = text->Node()->Parent()->LocalPosition().y;
    finger.PressAt(ToScreen(text->Links()[0].rectList.at(0).Center()));
    finger.MoveBy({0, 150}, 5);
    finger.Release();
    // The finger moves 150 but only 100 is required, which leaves room for movement spent before
    // the drag takes hold.
    EXPECT_GT(text->Node()->Parent()->LocalPosition().y, before + 100);
    EXPECT_TRUE(urls.empty()) << "the drag took the finger off the link";
}

TEST_F(RichText, AWrappedLinkHasARectangleAndAnUnderlineForEachLine) {
    // At this width the link no longer fits on one line and breaks into two pieces, the first
    // higher up and so with the larger y.
    text->Area().SetWidth(300);
    text->SetText("See <msg=wrap>the long link that wraps</msg> here");
    Rebuild();
    ASSERT_EQ(text->Links()[0].rectList.size(), 2u);
    EXPECT_GT(text->Links()[0].rectList[0].y, text->Links()[0].rectList[1].y);
    EXPECT_EQ(Underlines().size(), 2u);

    // Pressing the second piece must send the message of the whole link, and send it once.
    finger.PressAt(ToScreen(text->Links()[0].rectList[1].Center()));
    finger.Release();
    EXPECT_EQ(messages, (std::vector<std::string>{"wrap"}));

    // The setting is followed by a new text and a rebuild, after which the earlier underlines must
    // be gone.
    text->Underline = false;
    text->SetText("See <msg=a>a</msg> here");
    Rebuild();
    EXPECT_TRUE(Underlines().empty());
}

TEST_F(RichText, AnUnderLineIsARowOfUnderscoresAsWideAsItsLabel) {
    // A label made of underscores has exactly the width of the expected row in whatever font is
    // used, so ten need ten. An empty label still gets one.
    for (const auto& [label, line] :
         {std::pair<std::string, std::string>{"__________", "__________"}, {"", "_"}}) {
        const auto holder = AddBox("Link", {0, 0, 400, 60});
        const auto textBox = AddBox("Text", {0, 0, 400, 60}, holder);
        textBox->AddComponent<Text>()->SetText(label);
        holder->AddComponent<UnderLine>();
        RunFrames();
        const auto underline = textBox->Require<Text>("Underline");
        EXPECT_EQ(underline->GetText(), line) << label;
        EXPECT_EQ(underline->Area().Size(), Vec2(400, 60));
    }
}

}  // namespace
