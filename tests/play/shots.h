#pragma once

#include <set>
#include <string>

/// Pictures of the screen, one of each kind of room and window that the run meets.
class Shots {
public:
    explicit Shots(std::string folder);

    /// Writes FOLDER/KIND.png the first time that kind is met; later ones are skipped.
    void Take(const std::string& kind);
    /// Put before the kinds from now on, so that a second part of the run has pictures of its own.
    void SetPrefix(std::string text) { prefix = std::move(text); }

private:
    const std::string folder;
    std::set<std::string> taken;
    std::string prefix;
};
