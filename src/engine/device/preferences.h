#pragma once

#include <map>
#include <string>

#include "base/boot.h"

/// Texts by key that outlast the run, in a file of the persistent folder. Changes are written at
/// `Save`, within a second by themselves, and at shutdown.
class Preferences : public Singleton<Preferences> {
public:
    Preferences();
    ~Preferences();

    bool HasKey(const std::string& key) const { return values.contains(key); }
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;
    int GetInt(const std::string& key, int fallback = 0) const;
    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value) { SetString(key, std::to_string(value)); }
    void DeleteKey(const std::string& key);

    /// A failure is logged, and the values stay for the next try.
    void Save();

private:
    void Load();

    std::string path;  // empty while there is no folder to keep them in
    std::map<std::string, std::string> values;
    bool changed = false;
    bool failing = false;
};
