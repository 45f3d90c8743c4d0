/*
 * Fills a sample pop-up with table entries, digits, a red point and links at two screen shapes,
 * saves a picture of each, and checks that the layout holds. For each shape the screen size is set
 * first, then the view is added, the table is set up and paged, and the frames run before the
 * picture and the corners are taken.
 */
#include "base/build_paths.h"
#include "engine/assets/assets.h"
#include "engine/render/screen.h"
#include "engine/ui/text/text.h"
#include "support/picture.h"
#include "support/ui_test.h"
#include "ui/widgets/framework/image_text.h"
#include "ui/widgets/framework/tab_toggle.h"
#include "ui/widgets/framework/table_group.h"
#include "ui/widgets/text/hyper_text.h"

namespace {

using RoDurir::Item::ImageText;
using RoDurir::Item::TableGroup;

constexpr std::string_view kView = R"yaml(
use: samples/widgets
remove: [/offset/Body/Table/Example]
)yaml";

struct Size {
    int width, height;
};
// The same width at two heights, so the shorter screen is the one that squeezes the parts
// together.
constexpr Size kSizes[] = {{720, 1280}, {720, 960}};

class FrameworkWidgets : public UiTest {};

/// The sample pop-up with its table on its second page, for a person to look at. The board and
/// each part of it lie on the screen, and no part overlaps the next.
TEST_F(FrameworkWidgets, DrawTheTableTheDigitsAndTheLinksAtEveryShape) {
    assets::AddRoot(build_paths::SourceDir() + "/docs/samples");
    for (const auto [width, height] : kSizes) {
        Screen::SetSize(width, height);
        const Ref<SceneObject> view = AddView(kView);
        const auto group = view->Require<TableGroup>("offset/Body/Table");
        // Resources, counts and callbacks are all handed over before ShowPage runs, as filling a
        // page relies on them.
        group->InitRes("table_page", "samples", "table_item", "samples");
        group->InitCount(9, 30);
        group->InitDelegate(
            {view,
             [](const Ref<SceneObject>& slot, int item) {
                 // Items count from 0, the labels from 1.
                 slot->Require<Text>("Count")->SetText(fmt::format("#{}", item + 1));
             }},
            nullptr, nullptr,
            {view, [](const Ref<SceneObject>& page, int) { page->SetActive(true); }},
            {view, [](const Ref<SceneObject>& page, int) { page->SetActive(false); }});
        for (const int page : {0, 1}) {
            const RoutineHandle run = group->StartRoutine(group->ShowPage(page));
            // The handle turns false when the routine ends. Waiting for that keeps the second page
            // from starting while the first is still being shown.
            ASSERT_TRUE(RunUntil([&] { return !run; }));
        }
        view->Require<ImageText>("offset/Body/Gold")->SetValue("30");
        view->Require<RoDurir::Item::TabToggle>("offset/Body/Tabs/Pets")->SetRedPointVisible(true);
        // The digits do not appear until a later frame, so the picture has to wait for them.
        RunFrames(8);
        Picture::Take().Save(fmt::format("widgets_framework_{}x{}", width, height));

        const auto board = view->Require<UiRect>("offset")->WorldCorners();
        EXPECT_GE(board[0].y, 0) << height;
        EXPECT_LE(board[2].y, height) << height;
        // Holds the bottom edge of the part above, starting from the board's top. Corner 0 is at
        // the bottom and corner 2 at the top, so each part's top must not pass it. The list must
        // therefore name the parts from top to bottom. Half a pixel is allowed for rounding.
        float below = board[2].y;
        for (const char* part : {"Tabs", "Table", "Gold", "Rules", "Hint"}) {
            const auto corners =
                view->Require<UiRect>(fmt::format("offset/Body/{}", part))->WorldCorners();
            EXPECT_LE(corners[2].y, below + 0.5f) << part << " at " << height;
            below = corners[0].y;
        }
        EXPECT_EQ(view->Require<HyperText>("offset/Body/Rules")->Links().size(), 2u);
        view->Destroy();
        // Lets the old view go before the next size is set.
        RunFrames();
    }
}

}  // namespace
