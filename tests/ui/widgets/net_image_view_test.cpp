// Network pictures: a player's head and the lamp notice's picture, fetched from the local host.

#include "ui/widgets/images/net_image_view.h"

#include "assets/images/download_service.h"
#include "assets/images/image_downloader.h"
#include "assets/service/asset_service.h"
#include "core/framework/download_cache_info.h"
#include "core/storage/file_utils.h"
#include "engine/render/image_files.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "server/http/http_host.h"
#include "support/client/client_test.h"
#include "support/picture.h"
#include "ui/frame/popups/layouts/pop_manager.h"

namespace {

using RoDurir::DownloadCacheInfo;
using RoDurir::DownloadService;
using RoDurir::Item::NetImageView;

/// A round face of `width` pixels: `color` on a clear ground, with two dark eyes.
std::string Face(int width, Color color) {
    // Filled row by row with four bytes a pixel, so a width of 64 gives 16384 bytes.
    std::vector<uint8_t> pixels;
    const float half = width / 2.0f;
    for (int y = 0; y < width; ++y) {
        for (int x = 0; x < width; ++x) {
            // Measured from the middle of each pixel, which keeps the disc even on both sides: for
            // a width of 64 the distances run from -31.5 to 31.5.
            const float dx = x + 0.5f - half, dy = y + 0.5f - half;
            const bool inside = dx * dx + dy * dy < half * half;
            // The eyes scale with the face. At a width of 64 they lie 10.7 to either side of the
            // middle and 8 above it, each reaching 4 sideways and 5.3 up and down.
            const bool eye =
                (std::abs(dx - half / 3) < half / 8 || std::abs(dx + half / 3) < half / 8) &&
                std::abs(dy + half / 4) < half / 6;
            const Color c = eye ? Color{0.15f, 0.1f, 0.1f, 1} : color;
            // Channels have to lie between 0 and 1 to fit a byte; 0.95 becomes 242. Outside the
            // disc the colour is zero along with the alpha.
            for (float channel : {c.r, c.g, c.b})
                pixels.push_back(inside ? static_cast<uint8_t>(channel * 255) : 0);
            pixels.push_back(inside ? 255 : 0);
        }
    }
    return image_files::EncodePng(Texture(width, width, PixelFormat::Rgba, pixels));
}

class NetImages : public ClientTest {
protected:
    NetImages() {
        // Each picture has a width of its own, 64, 32 or 96, and the default sprite has 2, so the
        // width alone tells which one a view shows.
        RoDurir::FileUtils::WriteAll(site.Path() + "/head.png", Face(64, {0.95f, 0.75f, 0.3f, 1}));
        RoDurir::FileUtils::WriteAll(site.Path() + "/other.png", Face(32, {0.4f, 0.7f, 1, 1}));
        RoDurir::FileUtils::WriteAll(site.Path() + "/event.png", Face(96, {0.5f, 0.9f, 0.4f, 1}));
    }

    /// A view with its picture child, whose own sprite is the default.
    Ref<NetImageView> MakeView() {
        const Ref<SceneObject> root = SceneObject::Create("head");
        const Ref<SceneObject> image = SceneObject::Create("image");
        image->SetParent(root);
        image->AddComponent<Image>()->SetSprite(New<Sprite>(New<Texture>(2, 2)));
        // The view is added last, when its picture child and the default sprite are already in
        // place.
        return root->AddComponent<NetImageView>();
    }

    static int ShownWidth(const Ref<NetImageView>& view) {
        return view->ImageGo->GetComponent<Image>()->GetSprite()->texture->Width();
    }

    // Counts every request the host has received, so a count that stands still proves that a
    // picture came from memory or disk.
    size_t Gets() const { return host.Requests().size(); }

    // Has to be declared before the host, whose initialiser reads the folder's path; it is also
    // destroyed after the host.
    TempFolder site;
    server::HttpHost host{site.Path()};
};

TEST_F(NetImages, AHeadLoadsFromTheHostAndThenFromMemory) {
    ASSERT_TRUE(RoDurir::Services::GetService<DownloadService>()) << "the boot starts the service";
    const Ref<NetImageView> view = MakeView();
    std::vector<bool> answers;
    // The callback has no owner to end it and refers to `answers`, so the list has to outlive the
    // loads.
    const auto note = NetImageView::LoadedCallback::Unowned(
        [&](const Ref<NetImageView>&, bool loaded) { answers.push_back(loaded); });
    view->Load(host.Url("/head.png"), true, false, false, note);
    // The download takes real time, so frames run until the view reports its picture.
    ASSERT_TRUE(RunPacedUntil([&] { return view->IsLoaded(); }));
    EXPECT_EQ(ShownWidth(view), 64);

    const Ref<NetImageView> again = MakeView();
    again->Load(host.Url("/head.png"), true, false, false, note);
    // No frame has run since the call, so the picture must have been set inside Load.
    EXPECT_TRUE(again->IsLoaded()) << "answered at once, from memory";
    EXPECT_EQ(ShownWidth(again), 64);
    EXPECT_EQ(answers, (std::vector{true, true}));
    EXPECT_EQ(Gets(), 1U);
}

TEST_F(NetImages, AHeadAndTheLampNoticeComeFromTheHostThenFromMemoryThenFromDisk) {
    // The head in the default kind, the notice's picture in the activities' kind.
    const auto load = [&](bool atOnce) {
        const Ref<NetImageView> head = MakeView();
        head->Load(host.Url("/head.png"));
        const Ref<SceneObject> notice = RoDurir::Item::PopManager::System()->LampNoticeView();
        EXPECT_TRUE(notice);
        // EXPECT_TRUE does not leave the lambda, so a missing notice has to be caught again before
        // it is used.
        if (!notice) return;
        const Ref<NetImageView> picture = notice->GetComponentInChildren<NetImageView>();
        picture->Load(host.Url("/event.png"), true, &DownloadCacheInfo::ACTIVITY_IMAGE());
        // Read straight after both calls. With `atOnce` false it is enough that one of the two is
        // still on its way.
        EXPECT_EQ(head->IsLoaded() && picture->IsLoaded(), atOnce);
        EXPECT_TRUE(RunPacedUntil([&] { return head->IsLoaded() && picture->IsLoaded(); }));
        EXPECT_EQ(ShownWidth(head), 64);
        EXPECT_EQ(ShownWidth(picture), 96);
        EXPECT_FALSE(head->LoadFailed() || picture->LoadFailed());
    };
    load(false);
    // One request for each picture; the number must not rise in the two rounds below.
    EXPECT_EQ(Gets(), 2U);
    {
        SCOPED_TRACE("from memory");
        load(true);
        EXPECT_EQ(Gets(), 2U);
    }
    {
        SCOPED_TRACE("from disk, in the next run");
        // The restart empties the memory but not the disk, so the pictures are no longer there at
        // once and still cost no request. The host belongs to the fixture and keeps its count.
        RestartClient();
        load(false);
        EXPECT_EQ(Gets(), 2U);
    }
}

TEST_F(NetImages, AFailedLoadKeepsTheDefaultPictureAndAnswersFalse) {
    const Ref<NetImageView> view = MakeView();
    // Starts empty, so that an answer of false can be told from no answer yet.
    std::optional<bool> answer;
    view->Load(host.Url("/missing.png"), true, false, false,
               NetImageView::LoadedCallback::Unowned(
                   [&](const Ref<NetImageView>&, bool loaded) { answer = loaded; }));
    ASSERT_TRUE(RunPacedUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);
    EXPECT_TRUE(view->LoadFailed());
    // The failed load leaves the sprite of width 2 that MakeView set.
    EXPECT_EQ(ShownWidth(view), 2);
}

TEST_F(NetImages, ALateAnswerForAnEarlierAddressNeverReplacesTheNewerPicture) {
    const Ref<NetImageView> warm = MakeView();
    // Brings the second picture into memory first, so that the later load of it can overtake the
    // download.
    warm->Load(host.Url("/other.png"));
    ASSERT_TRUE(RunPacedUntil([&] { return warm->IsLoaded(); }));

    const Ref<NetImageView> view = MakeView();
    std::vector<bool> answers;
    const auto note = NetImageView::LoadedCallback::Unowned(
        [&](const Ref<NetImageView>&, bool loaded) { answers.push_back(loaded); });
    view->Load(host.Url("/head.png"), true, false, false, note);   // downloads
    view->Load(host.Url("/other.png"), true, false, false, note);  // from memory, at once
    EXPECT_EQ(ShownWidth(view), 32);
    // The view gives no sign when the overtaken download ends, so the downloader of the default
    // kind is asked instead.
    const auto heads = RoDurir::Services::GetService<DownloadService>()->GetDownloader(
        &DownloadCacheInfo::STRANGER_HEAD());
    ASSERT_TRUE(RunPacedUntil([&] { return !heads->IsPending(host.Url("/head.png")); }));
    // Two more frames give a late answer the chance to arrive before the picture is checked again.
    RunFrames(2);
    EXPECT_EQ(ShownWidth(view), 32);
    // One answer for two loads: the overtaken one is dropped without a call, not even with false.
    EXPECT_EQ(answers, (std::vector{true}));
}

TEST_F(NetImages, AViewDestroyedWhileItsPictureIsOnTheWayIsNeverCalled) {
    const Ref<NetImageView> view = MakeView();
    view->Load(host.Url("/head.png"));
    const auto heads = RoDurir::Services::GetService<DownloadService>()->GetDownloader(
        &DownloadCacheInfo::STRANGER_HEAD());
    // At once: a view only asked to go lives to the end of the frame, and may be answered in it.
    view->Node()->DestroyNow();
    // The download goes on without its view, so the test waits for its end and then two frames
    // more, in which a late call would show.
    ASSERT_TRUE(RunPacedUntil([&] { return !heads->IsPending(host.Url("/head.png")); }));
    RunFrames(2);
    EXPECT_FALSE(view->IsLoaded());
    EXPECT_TRUE(heads->CheckInCache(host.Url("/head.png"))) << "the picture is still kept";
}

TEST_F(NetImages, TheLampNoticeShowsItsPictureByAddressAndAHeadBesideIt) {
    const Ref<SceneObject> notice = RoDurir::Item::PopManager::System()->LampNoticeView();
    ASSERT_TRUE(notice) << "the system pop-ups park their notice";
    // The notice waits hidden, so it has to be switched on below before it can be drawn.
    EXPECT_FALSE(notice->ActiveSelf());
    // The asset cache does not keep the notice's template: its one reference is the manager's.
    const Ptr<RoDurir::LoadedAsset> record =
        RoDurir::AssetService::Instance().GetLoadedAsset("prefab/ui/lampnotice", "lampnotice");
    ASSERT_TRUE(record);
    EXPECT_FALSE(record->cacheable);
    // Holding the record here does not raise its count.
    EXPECT_EQ(record->RefCount, 1);
    notice->SetActive(true);
    const Ref<NetImageView> picture = notice->GetComponentInChildren<NetImageView>();
    ASSERT_TRUE(picture);
    // Loaded under the activities' kind, which has to be named because a plain Load takes the
    // default one.
    picture->Load(host.Url("/event.png"), true, &DownloadCacheInfo::ACTIVITY_IMAGE());
    notice->GetComponentInChildren<Text>()->SetText("The Ember Festival opens tonight!");
    ASSERT_TRUE(RunPacedUntil([&] { return picture->IsLoaded(); }));
    EXPECT_FALSE(picture->LoadFailed());
    EXPECT_EQ(ShownWidth(picture), 96);
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{720, 960}}) {
        Screen::SetSize(width, height);
        // The same notice is used for both shapes, so it needs frames to adapt to the new size
        // before the picture is taken.
        RunFrames(2);
        Picture::Take().Save(fmt::format("lamp_notice_{}x{}", width, height));
    }
}

}  // namespace
