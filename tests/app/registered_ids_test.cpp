/*
 * Compares a text built from the live registries with the list kept under docs, so that an id or
 * name that is added, lost or renamed shows up as a difference. Listed builds the text section by
 * section, and the single test then either writes it over the file or compares it with the file's
 * bytes.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "base/build_paths.h"
#include "battle/ai/nodes/behavior_tree.h"
#include "battle/spell/spell.h"
#include "battle/weapon/attack_script.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "battle/weapon/weapon_base.h"
#include "support/engine_test.h"
#include "ui/frame/windows/control_base.h"

namespace {

constexpr char kListFile[] = "/docs/registered_ids.txt";
constexpr char kRefresh[] = "REFRESH_REGISTERED_IDS";
constexpr size_t kLineWidth = 100;

template <class Key>
void AddSection(std::string& list, std::string_view title, const std::vector<Key>& keys) {
    // The heading is written even when there are no keys, and then stands alone with (0).
    list += fmt::format("\n## {} ({})\n", title, keys.size());
    std::string line;
    for (const Key& key : keys) {
        const std::string word = fmt::format("{}", key);
        // The 1 is the space before the word: a line of 97 takes a word of two, 97 + 1 + 2 = 100,
        // but not one of three. A word wider than the limit goes unbroken on a line of its own.
        if (!line.empty() && line.size() + 1 + word.size() > kLineWidth) {
            list += line + '\n';
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) list += line + '\n';
}

/// The components that a bullet's template may name.
std::vector<std::string> BulletKinds() {
    std::vector<std::string> kinds;
    for (const std::string& name : ComponentRegistry::Keys()) {
        // Names alone do not tell which components are bullets, so one of each is made and tested
        // by its type.
        if (ComponentRegistry::Make(name).As<CBulletObjBase>()) kinds.push_back(name);
    }
    return kinds;
}

std::string Listed() {
    std::string list =
        "# Every class that the game makes by id or by name, registry by registry, as the test\n"
        "# RegisteredIds.AreTheListedOnes of app_tests finds them.\n";
    AddSection(list, "Weapons", Registry<WpObj_Base>::Keys());
    AddSection(list, "Monster attack scripts, by weapon", Registry<CAttackBase>::Keys());
    AddSection(list, "Bullet kinds", BulletKinds());
    AddSection(list, "Spell scripts", Registry<CPassiveSpell, std::string>::Keys());
    AddSection(list, "Behaviour trees", AITreeRegistry::Keys());
    AddSection(list, "Window controls", ControlRegistry::Keys());
    return list;
}

using RegisteredIds = EngineTest;

TEST_F(RegisteredIds, AreTheListedOnes) {
    const std::string path = build_paths::SourceDir() + kListFile;
    const std::string listed = Listed();
    // The variable's presence counts, not its value. Such a run compares nothing.
    if (std::getenv(kRefresh)) {
        std::ofstream(path, std::ios::binary) << listed;
        return;
    }
    std::stringstream file;
    // A missing file reads as empty text, so the comparison below fails with the hint on how to
    // refresh it.
    file << std::ifstream(path, std::ios::binary).rdbuf();
    EXPECT_EQ(file.str(), listed)
        << path << " differs from the registries; after checking the difference, refresh it with "
        << kRefresh << "=1 build/check/app_tests --gtest_filter=RegisteredIds.*";
}

}  // namespace
