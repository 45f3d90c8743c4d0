#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/assets/sprites/raster.h"

/// Pictures of models, drawn by the graphics device out of sight: what a sprite's `model:` layer
/// shows, so that a picture of a figure is the figure itself.
namespace model_pictures {

/// Gives the key of the model template that a `model:` layer names. Without one a name is the
/// key itself. The game names its heroes' pictures by skin, so that each is drawn from the model
/// that the skin wears in battle.
using Namer = std::string (*)(std::string_view name);
/// Set while the program's objects are made; returns true.
bool SetNamer(Namer namer);
/// Throws with the reason for a name that names no model.
std::string KeyOf(std::string_view name);

struct View {
    float heading = 20;    // degrees about the upright axis; 0 faces the viewer
    float pitch = 10;      // degrees from above
    glm::vec2 band{0, 1};  // the share of the model's height shown, from the bottom
};

/// As large as fits `pixels`, in the model's rest pose. Premultiplied, on transparent. Nothing
/// when there is no graphics device, since nothing is then shown either.
std::optional<Raster> Draw(std::string_view name, glm::ivec2 pixels, const View& view);

/// How many pictures this boot could not draw for want of a device. A sprite painted meanwhile
/// lacks its model, and is not kept for later boots.
int Missed();

}  // namespace model_pictures
