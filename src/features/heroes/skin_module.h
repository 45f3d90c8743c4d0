#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/row.h"
#include "config/schema/hero.h"
#include "net/protocol/hero.h"
#include "ui/frame/mvc/module.h"

/// What a skin or a break level changes of a hero's looks.
class Skin_Module final : public FeatureModule<Skin_Module> {
public:
    enum class SkinType {
        eDebut = 1,
        eStep = 2,
        eRevive = 3,
        eVFXHitted = 4,
        eVFXDead = 5,
        eSoundHitted = 6,
        eSoundDead = 7,
        eModelRole = 8,
        eModelWeapon = 9,
        eTextureRole = 10,
        eTextureWeapon = 11,
        eIcon = 12,
        eLihui = 13,
    };

    /// An effect, sound or weapon by id, or a model, texture or picture by name.
    struct SkinData {
        int ID = 0;
        std::string Path;
    };

    using Looks = std::map<SkinType, SkinData>;

    struct Skin_Suit {
        int id = 0;
        Looks skins;
        const SkinData* GetSkin(SkinType type) const;
    };

    /// The looks that a hero's break level brings.
    struct Skin_Intensify {
        int idHero = 0;
        int level = 0;
        Looks skins;
        const SkinData* GetSkin(SkinType type) const;
    };

    /// Rebuilds the looks from the skin and break tables.
    void LoadBeans();
    const std::map<int, Skin_Suit>& Suits() const { return _suits; }

    const Skin_Suit* GetSuit(int id) const;
    const SkinData* GetSkinBySuit(SkinType type, int id) const;
    /// The break look of that level, else of the highest level below it. Without a hero, the
    /// current one's.
    const Skin_Intensify* GetIntensify(int level, std::optional<int> idRole = std::nullopt) const;
    const SkinData* GetSkinByIntensify(SkinType type, int level,
                                       std::optional<int> idRole = std::nullopt) const;
    static Row<cfg::TCharacter_Skin> GetBeanBySuitID(int id);
    static int GetRoleIDOwnedSuit(int id);
    /// What the hero shows: its skin's look, else that of its break level.
    const SkinData* GetSkin(SkinType type, std::optional<int> idRole = std::nullopt,
                            std::optional<int> idSkin = std::nullopt) const;

    static void SendWearSkinReq(int roleID, int skinID);
    void OnWearSkinRsp(const GameClient::TWearSkinRsp& rsp);

    /// A member name such as "eDebut", or its number.
    static std::optional<SkinType> ParseSkinType(std::string_view text);

private:
    void OnCreate() override;

    std::map<int, Skin_Suit> _suits;
    std::map<int, std::vector<Skin_Intensify>> _intensifys;  // by hero, ascending by level
};
