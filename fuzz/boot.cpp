/*
 * Boots an engine over a fresh temporary folder and writes fuzz inputs below it. Construction and
 * restart share one boot sequence, which picks the data folder before the framework's root is
 * created. The folders outlast a restart and go with the object.
 */
#include "fuzz/boot.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/framework/system_manager.h"
#include "engine/assets/assets.h"
#include "engine/device/folders.h"
#include "engine/scene/scene_object.h"

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

FuzzBoot::FuzzBoot() {
    std::string pattern = (fs::temp_directory_path() / "brightmoor-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    root = pattern;
    data = root + "/data";
    content = root + "/content";
    Begin();
}

FuzzBoot::~FuzzBoot() {
    // The engine goes first, because its shutdown may still write to the data folder.
    engine.reset();
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

void FuzzBoot::Restart() {
    engine.reset();
    Begin();
}

void FuzzBoot::Begin() {
    engine.emplace(EngineOptions{.seed = 1});
    folders::Choose(data);
    SceneObject::Create("root")->AddComponent<RoDurir::SystemManager>();
    engine->RunFrame();
}

void FuzzBoot::WriteData(const std::string& path, std::string_view bytes) const {
    WriteFile(fs::path(data) / path, bytes);
}

void FuzzBoot::WriteContent(const std::string& path, std::string_view bytes) const {
    // Clears the previous input's file, which would otherwise stay loadable under its own path.
    fs::remove_all(content);
    WriteFile(fs::path(content) / path, bytes);
    assets::AddRoot(content);
}
