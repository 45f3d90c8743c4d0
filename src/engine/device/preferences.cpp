/*
 * Keeps the texts in a map and mirrors them to one JSON file. The constructor loads it, the
 * setters only mark a change, and a frame system calls `Save` once a second, with the destructor
 * as the last occasion.
 */
#include "engine/device/preferences.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "base/log.h"
#include "base/parse.h"
#include "engine/device/folders.h"
#include "engine/device/private_file.h"
#include "engine/loop/frame_system.h"
#include "engine/loop/time.h"

namespace {

void SaveOnceASecond() {
    // `HasInstance` keeps the timer from creating the preferences just to save them.
    if (Preferences::HasInstance() && Time::FrameCount() % Time::kFramesPerSecond == 0) {
        Preferences::Instance().Save();
    }
}

const FrameSystem saving{FramePhase::Device, &SaveOnceASecond};

}  // namespace

Preferences::Preferences() {
    // `path` then stays empty, and `Save` returns early: the values live in memory only.
    if (!folders::AreChosen()) return;
    path = folders::Persistent() + "/preferences.json";
    Load();
}

Preferences::~Preferences() {
    Save();
}

void Preferences::Load() {
    std::ifstream file(path);
    if (!file) return;
    try {
        // Valid JSON of the wrong shape, such as {"a": 1}, throws here too and is set aside like
        // broken text.
        nlohmann::json::parse(file).get_to(values);
    } catch (const nlohmann::json::exception&) {
        // Set aside, so that the next save does not wipe what might still be rescued.
        std::rename(path.c_str(), (path + ".damaged").c_str());
        logging::Warning("{} is damaged; starting without it", path);
    }
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
    const auto found = values.find(key);
    return found == values.end() ? fallback : found->second;
}

int Preferences::GetInt(const std::string& key, int fallback) const {
    return parse::TryInt(GetString(key)).value_or(fallback);
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    // `HasKey` goes first: for a new key with an empty text, `values[key]` would compare equal and
    // the change would go unmarked.
    changed |= !HasKey(key) || values[key] != value;
    values[key] = value;
}

void Preferences::DeleteKey(const std::string& key) {
    changed |= values.erase(key) > 0;
}

void Preferences::Save() {
    if (!changed || path.empty()) return;
    try {
        // Invalid UTF-8 is replaced, since by default `dump` throws an exception that the handler
        // below does not catch.
        WritePrivateFile(path, nlohmann::json(values).dump(
                                   1, ' ', false, nlohmann::json::error_handler_t::replace));
        changed = failing = false;
    } catch (const std::system_error& error) {
        // Logs the first of a row of failures only; `changed` stays set, so the next call tries
        // again.
        if (!std::exchange(failing, true))
            logging::Error("Cannot save the preferences: {}", error.what());
    }
}
