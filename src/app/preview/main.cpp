// brightmoor-preview: draws templates, models and sprites into a picture, with no display.

#include <CLI/CLI.hpp>
#include <filesystem>

#include "base/boot.h"
#include "base/clock.h"
#include "base/log.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/assets/asset_key.h"
#include "engine/assets/assets.h"
#include "engine/assets/sprites/glyphs.h"
#include "engine/assets/sprites/sprite_pages.h"
#include "engine/device/folders.h"
#include "engine/loop/engine.h"
#include "engine/loop/time.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace {

constexpr int kSheetWidth = 1440;
constexpr int kLabelHeight = 22;
// The share of a cell's width that a picture may fill, which leaves a gap between neighbours.
constexpr float kCellFill = 0.92f;

struct Options {
    std::vector<std::string> keys;
    std::string out = "preview.png";
    std::vector<std::string> roots;
    std::vector<std::string> sizes{"720x1280"};
    std::vector<float> times{0};
    std::vector<float> turns{150};
    std::vector<std::string> shown;
    std::string clip;
    std::string background = "8fb9a8";
    float pitch = 25;
    float span = 0;
    int cell = 200;
    bool each = false;
};

// One thing to draw: the label is the name part of its key, and the asset is a template, sprite,
// mesh or texture.
struct Subject {
    std::string label;
    Ptr<Object> asset;
};

/// A key that ends in "*" stands for all that start with the rest.
std::vector<Subject> FindSubjects(const std::string& key) {
    std::vector<Subject> found;
    // Without a "*", find gives npos and substr keeps the whole key.
    const std::string start = asset_key::Normalize(key.substr(0, key.find('*'))).value_or("");
    for (const auto space : {assets::Space::Dynamic, assets::Space::BuiltIn}) {
        for (const std::type_info* type :
             {&typeid(SceneObject), &typeid(Sprite), &typeid(Mesh), &typeid(Texture)}) {
            // A pattern lists the keys of its folder, which the prefix test below then narrows. A
            // plain key is tried as it is for each type and in both spaces, so a key that loads as
            // two types gives two subjects.
            const auto keys = key.ends_with('*')
                                  ? assets::Keys(*type, asset_key::Folder(key), space)
                                  : std::vector{start};
            for (const std::string& each : keys) {
                const Ptr<Object> asset =
                    each.starts_with(start) ? assets::Load(*type, each, space) : nullptr;
                if (asset) found.push_back({std::string(asset_key::Name(each)), asset});
            }
        }
    }
    // The error does not stop the drawing of the other keys, but through the listener in main it
    // makes the exit code 1.
    if (found.empty()) logging::Error("Nothing to draw has the key \"{}\"", key);
    return found;
}

// Tells a window from something small enough for a cell. A template whose root rectangle stretches
// with its parent has no size of its own, so it needs a screen, as does one with a side above 400.
// Sprites, textures, meshes and templates without a rectangle give false.
bool NeedsScreen(const Subject& subject) {
    constexpr float kLargestInCell = 400;
    const Ptr<SceneObject> source = subject.asset.As<SceneObject>();
    const UiRect* rect = source ? UiRect::Find(*source) : nullptr;
    return rect && (rect->AnchorMin() != rect->AnchorMax() ||
                    std::max(rect->Width(), rect->Height()) > kLargestInCell);
}

/// The box around the meshes below `stand`, in its parent's x and y.
Rect ModelBounds(const SceneObject& stand) {
    std::optional<Rect> bounds;
    for (const auto& renderer : stand.GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->mesh) continue;
        const auto skinned = renderer.As<SkinnedMeshRenderer>();
        for (const MeshVertex& vertex : renderer->mesh->Vertices()) {
            // A skinned vertex is placed by its bone, so the box follows the pose of the moment
            // and not the mesh at rest.
            const auto& bone = skinned ? skinned->bones.at(vertex.bone) : renderer->Node();
            const Vec2 at = stand.Parent()->WorldToLocal(bone->LocalToWorld(vertex.position)).XY();
            // The first vertex starts a box of no size at its own place, so the origin is not
            // drawn in by mistake. Vertices at (1, 2) and (3, 0) give the corners (1, 0) and (3,
            // 2).
            const Rect so = bounds.value_or(Rect{at.x, at.y});
            bounds = Rect::FromCorners({std::min(so.x, at.x), std::min(so.y, at.y)},
                                       {std::max(so.Max().x, at.x), std::max(so.Max().y, at.y)});
        }
    }
    // With no vertex to measure, the box runs from (-2, -1.5) to (2, 2.5).
    constexpr Rect kRoomForAnEffect{-2, -1.5f, 4, 4};
    return bounds.value_or(kRoomForAnEffect);
}

/// A folder of the preview's own, gone when it ends.
class ScratchFolder {
public:
    // mkdtemp writes the unique name over the six X in place, so from then on path names the
    // folder that was made.
    ScratchFolder() : path(std::filesystem::temp_directory_path() / "brightmoor-preview-XXXXXX") {
        if (!mkdtemp(path.data())) throw std::system_error(errno, std::generic_category(), path);
    }
    ~ScratchFolder() {
        // The form that takes an error code does not throw, which a destructor must not do. A
        // folder that can't be removed stays behind.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    // A copy would remove the folder while the other still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path; }

private:
    std::string path;
};

// Holds the engine and draws subjects with it. TakeScreens and TakeSheet each append finished
// pictures, and Save writes what has gathered, so it comes last. The options are held by reference
// and must outlive the studio.
class Studio {
public:
    explicit Studio(const Options& options) : options(options) {
        // Windows such as the settings read the stored preferences as they are made, and the
        // player's own are none of the preview's business.
        folders::Choose(data.Path());
        camera->background = Color::Parse(options.background);
    }

    /// One for each size and time.
    void TakeScreens(const Subject& subject) {
        for (const std::string& size : options.sizes) {
            // stoi stops at the first character that is no digit, so "720x1280" gives 720, and the
            // part behind the "x" gives 1280. With no "x" the second substr starts at 0, and "512"
            // makes a square screen.
            const Ref<SceneObject> canvas =
                NewCanvas(std::stoi(size), std::stoi(size.substr(size.find('x') + 1)));
            Show(*subject.asset.As<SceneObject>(), canvas);
            int frame = 0;
            for (const float time : options.times) {
                // The counter runs on from one time to the next, which is why the times must rise.
                // Times that fall on frames 0 and 30 take their pictures after 1 and 31 frames in
                // all. An earlier time after a later one runs no frame and shows the same moment
                // again.
                for (; frame <= FrameAt(time); ++frame) engine.RunFrame();
                pictures.push_back(graphics::Screenshot());
            }
            // The window must be gone before the next canvas is made, or it would still be there
            // in the next picture.
            canvas->DestroyNow();
        }
    }

    /// A cell for each subject, and for a template one for each turn and time.
    void TakeSheet(const std::vector<Subject>& subjects) {
        std::vector<Cell> cells;
        for (const Subject& subject : subjects) {
            // The kind of subject makes no difference here: 3 subjects with 2 turns and 2 times
            // make 12 cells, though a turn only changes models.
            for (const float turn : options.turns) {
                for (const float time : options.times)
                    cells.push_back({&subject, turn, FrameAt(time)});
            }
        }
        const int count = static_cast<int>(cells.size());
        // The clamp needs a count of at least 1, and Draw calls this only with a subject in hand.
        // At 200 pixels a cell, 1440 has room for 7 columns, so 10 cells take 2 rows and the sheet
        // is 1400 by 444.
        const int columns = std::clamp(kSheetWidth / options.cell, 1, count);
        const Vec2 step(options.cell, options.cell + kLabelHeight);
        const Vec2 size = step * Vec2(columns, (count + columns - 1) / columns);
        const Ref<SceneObject> canvas =
            NewCanvas(static_cast<int>(size.x), static_cast<int>(size.y));

        // Those that are to be seen later in their lives start earlier.
        for (int left = std::ranges::max(cells, {}, &Cell::frames).frames; left >= 0; --left) {
            for (int index = 0; index < count; ++index) {
                if (cells[index].frames != left) continue;
                // The middle of the square part, without the label. With 7 columns and cells of
                // 200, index 8 is in column 1 and row 1, at (300, 322) from the top left. The next
                // step counts from the bottom: 444 - 322 = 122.
                const Vec2 fromTop =
                    step * Vec2(index % columns, index / columns) + Vec2(1, 1) * step.x / 2;
                const Ref<SceneObject> place = SceneObject::Create("Cell", canvas);
                place->SetPosition(Vec3(Canvas::ScreenToWorld({fromTop.x, size.y - fromTop.y})));
                // Takes the canvas's own scale out again, so that sizes below a cell are in pixels
                // of the sheet.
                place->SetLocalScale(Vec3::One() / Canvas::ScaleFactor());
                Fill(place, cells[index]);
            }
            engine.RunFrame();
        }
        pictures.push_back(graphics::Screenshot());
        canvas->DestroyNow();
    }

    /// Side by side, or each in a file of its own.
    void Save() const {
        if (options.each) {
            const std::filesystem::path out = options.out;
            for (size_t index = 0; index < pictures.size(); ++index) {
                std::filesystem::path numbered = out;
                // "out/a.png" becomes "out/a-000.png", then "out/a-001.png", in the order in which
                // the pictures were taken.
                numbered.replace_filename(fmt::format("{}-{:03}{}", out.stem().string(), index,
                                                      out.extension().string()));
                graphics::SavePng(*pictures[index], numbered.string());
            }
            return;
        }
        int width = 0;
        int height = 0;
        for (const Ptr<Texture>& picture : pictures) {
            width += picture->Width();
            height = std::max(height, picture->Height());
        }
        const Ptr<Texture> all = New<Texture>(width, height);
        int left = 0;
        for (const Ptr<Texture>& picture : pictures) {
            // Each picture starts where the one before ended: a screen of 720 by 1280 and a sheet
            // of 1400 by 444 make 2120 by 1280, with the sheet at x 720.
            all->Write({left, 0, picture->Width(), picture->Height()}, picture->Pixels());
            left += picture->Width();
        }
        graphics::SavePng(*all, options.out);
    }

private:
    // The subject is a pointer into the vector given to TakeSheet, so a cell is good only while
    // that vector stays unchanged.
    struct Cell {
        const Subject* subject;
        float turn;
        int frames;
    };

    // Rounds to the nearest frame, since a product just below a whole number would lose a frame if
    // it were cut.
    static int FrameAt(float time) {
        return static_cast<int>(std::lround(time * Time::kFramesPerSecond));
    }

    Ref<SceneObject> NewCanvas(int width, int height) const {
        // The size is set before the canvas is fitted, so that what is put on it is laid out for
        // this screen.
        Screen::SetSize(width, height);
        const Ref<Canvas> canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
        canvas->SetCamera(camera);
        Canvas::FitAllToScreen();
        return canvas->Node();
    }

    Ref<SceneObject> Show(const SceneObject& source, const Ref<SceneObject>& parent) const {
        const Ref<SceneObject> object = source.Instantiate(parent);
        object->SetActive(true);
        // Each path is flipped from the state it has in the template, so one list can hide some
        // nodes and show others. A path that this template lacks is passed over, as the same list
        // serves all subjects.
        for (const std::string& path : options.shown) {
            if (const Ref<SceneObject> node = object->Find(path))
                node->SetActive(!node->ActiveSelf());
        }
        if (options.clip.empty()) return object;
        for (const auto& player : object->GetComponentsInChildren<ClipPlayer>())
            player->Play(options.clip);
        for (const auto& animator : object->GetComponentsInChildren<Animator>())
            animator->Play(options.clip);
        return object;
    }

    Ref<SceneObject> ShowSprite(const Ptr<Sprite>& sprite, const Ref<SceneObject>& place) const {
        const Ref<SceneObject> object = SceneObject::Create("Sprite", place);
        const Ref<Image> image = object->AddComponent<Image>();
        image->SetSprite(sprite);
        image->SetNativeSize();
        Shrink(*object, sprite->size);
        return object;
    }

    // Only ever makes smaller. In a cell of 200 the limit is 184 pixels, so 400 by 100 is scaled
    // by 0.46 to 184 by 46, and 100 by 50 stays as it is.
    void Shrink(SceneObject& object, Vec2 size) const {
        object.SetLocalScale(Vec3::One() *
                             std::min(1.f, options.cell * kCellFill / std::max(size.x, size.y)));
    }

    // The steps depend on their order. The stand is turned first, because the turn changes the
    // box, and it is measured while still at scale 1 and at its parent's origin. Scale and
    // position are then worked out from that box, so the stand must be a new one.
    void ShowModel(const Cell& cell, const Ref<SceneObject>& stand) const {
        if (const Ptr<Mesh> mesh = cell.subject->asset.As<Mesh>()) {
            stand->AddComponent<MeshRenderer>()->mesh = mesh;
        } else {
            Show(*cell.subject->asset.As<SceneObject>(), stand);
        }
        stand->SetLocalRotation(Quat::Euler(-options.pitch, 0, 0) * Quat::Euler(0, cell.turn, 0));
        const Rect bounds = ModelBounds(*stand);
        constexpr float kRoomToMove = 1.25f;
        // A model 2 wide and 3 high gets a span of 3.75 units, which makes 53.3 pixels a unit in a
        // cell of 200. A span from the options gives every model the same scale, so their sizes
        // can be compared.
        const float span =
            options.span > 0 ? options.span : std::max(bounds.width, bounds.height) * kRoomToMove;
        const float scale = options.cell / span;
        stand->SetLocalScale(Vec3::One() * scale);
        // The box was measured before scaling, so its centre is scaled too before it is moved onto
        // the middle of the cell.
        stand->SetLocalPosition(Vec3(-bounds.Center() * scale));
    }

    // Chooses by kind: sprites as they are, textures wrapped in a new sprite, templates with a
    // rectangle at the root as interface, and the rest, meshes included, as models. The caption
    // then goes below in each case.
    void Fill(const Ref<SceneObject>& place, const Cell& cell) const {
        const Ptr<Object>& asset = cell.subject->asset;
        const Ptr<SceneObject> source = asset.As<SceneObject>();
        if (const Ptr<Sprite> sprite = asset.As<Sprite>()) {
            ShowSprite(sprite, place);
        } else if (const Ptr<Texture> texture = asset.As<Texture>()) {
            ShowSprite(New<Sprite>(texture), place);
        } else if (source && UiRect::Find(*source)) {
            // The stand takes the shrinking, so the template's own scale is left alone.
            const Ref<SceneObject> stand = SceneObject::Create("Stand", place);
            const Ref<UiRect> rect = UiRect::Of(Show(*source, stand));
            // The rectangle's centre is off its node's origin unless the pivot is in the middle,
            // so the node moves back by that much.
            rect->Node()->SetLocalPosition(Vec3(-rect->LocalRect().Center()));
            Shrink(*stand, rect->Size());
        } else {
            ShowModel(cell, SceneObject::Create("Stand", place));
        }
        constexpr float kLabelSize = 15;
        const std::string& label = cell.subject->label;
        const PaintedPicture letters =
            glyphs::Lettering(std::u32string(label.begin(), label.end()), kLabelSize).Finished();
        // The caption goes through the same shrinking, so a label 368 pixels wide is halved to
        // stay within its cell of 200.
        const Ref<SceneObject> caption = ShowSprite(PerBoot<SpritePages>().Add(letters), place);
        caption->GetComponent<Image>()->SetColor(Color::Black());
        // With the defaults this is -222 / 2 + 2 = -109. The square ends at -100 and the label
        // strip at -122, so the caption sits near the strip's middle.
        caption->SetLocalPosition({0, -(options.cell + kLabelHeight) / 2 + 2, 0});
    }

    const Options& options;
    // Members are made in this order and destroyed in reverse. The camera needs the engine to
    // exist, and the pictures are let go before the engine and the window.
    const Window window{"Preview", Window::Mode::Offscreen};
    const ScratchFolder data;  // outlives the engine, whose shutdown saves the preferences
    Engine engine{{.clock = std::make_shared<SimulatedClock>()}};
    const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    std::vector<Ptr<Texture>> pictures;
};

void Draw(const Options& options) {
    // The studio comes first because its engine must be there before roots are added and assets
    // loaded. The roots in turn come before the first search, so that their contents are found.
    Studio studio(options);
    for (const std::string& root : options.roots) assets::AddRoot(root);
    std::vector<Subject> small;
    bool any = false;
    for (const std::string& key : options.keys) {
        for (const Subject& subject : FindSubjects(key)) {
            any = true;
            // Screens are taken at once, while small subjects gather for one shared sheet. In the
            // output the sheet therefore comes after the screens, whatever the order of the keys.
            NeedsScreen(subject) ? studio.TakeScreens(subject) : small.push_back(subject);
        }
    }
    if (!small.empty()) studio.TakeSheet(small);
    if (any) studio.Save();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app("Draws templates, models and sprites into a picture.");
    // New options copy these defaults as they are added, so this must stand before them. The comma
    // lets "--time 0,0.5" give two values.
    app.option_defaults()->always_capture_default()->delimiter(',');
    app.add_option("keys", options.keys, "Keys; 'folder/start*' takes all that match")->required();
    app.add_option("--out", options.out, "The PNG file to write");
    app.add_option("--size", options.sizes, "Screen sizes for windows");
    app.add_option("--clip", options.clip, "The clip or state to play");
    app.add_option("--time", options.times, "Seconds from the start, rising");
    app.add_option("--toggle", options.shown, "Paths of nodes to switch on or off");
    app.add_option("--turn", options.turns, "Headings of models; 180 faces the viewer");
    app.add_option("--pitch", options.pitch, "How far from above models are seen");
    app.add_option("--span", options.span, "World units across a cell; 0 fits each model");
    app.add_option("--cell", options.cell, "Pixels across a cell")->check(CLI::PositiveNumber);
    app.add_option("--background", options.background, "A colour");
    app.add_option("--root", options.roots, "Folders to lay over content/");
    app.add_flag("--each", options.each, "Each picture to a file of its own: OUT-000.png and on");
    // An option that fills a vector would otherwise take the words after it too, and "--time 0
    // some/key" would swallow the key. Only the positional keys may go on over several words.
    for (CLI::Option* option : app.get_options())
        option->allow_extra_args(option->get_positional());
    CLI11_PARSE(app, argc, argv);

    bool failed = false;
    // Must be listening before Draw starts. One logged error is enough for exit code 1, even when
    // a picture was still written.
    const logging::Listener errors([&](logging::Level level, std::string_view) {
        failed = failed || level == logging::Level::Error;
    });
    logging::Guarded("preview", [&] { Draw(options); });
    return failed ? 1 : 0;
}
