/*
 * Saves screenshots as PNG files into a folder created up front.
 */
#include "play/shots.h"

#include <filesystem>

#include "engine/render/graphics.h"
#include "support/picture.h"

Shots::Shots(std::string folder) : folder(std::move(folder)) {
    std::filesystem::create_directories(this->folder);
    Picture::OpenDevice();
}

void Shots::Take(const std::string& kind) {
    // The prefix belongs to the key, so changing it allows each kind again.
    const std::string name = prefix + kind;
    if (!taken.insert(name).second) return;
    graphics::SavePng(*graphics::Screenshot(), std::filesystem::path(folder) / (name + ".png"));
}
