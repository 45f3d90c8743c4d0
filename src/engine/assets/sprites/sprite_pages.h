#pragma once

#include <memory>
#include <vector>

#include "base/ptr.h"

struct PaintedPicture;
class Sprite;

/// Packs sprites onto shared textures as they are first needed, so that a window draws in few
/// batches.
class SpritePages {
public:
    SpritePages();
    ~SpritePages();

    /// A large picture gets a texture of its own.
    Ptr<Sprite> Add(const PaintedPicture& picture);

private:
    struct Page;

    std::vector<std::unique_ptr<Page>> pages;
};
