#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "features/heroes/shown_role.h"
#include "ui/frame/windows/panel_base.h"

class CButtonQel;
class RoleListGrid;
class RoleSkinItem;
class Toggle;

/// The sort menu of a list of heroes, whose options (all, owned, not owned) only log the choice:
/// the list keeps its order. `Word` gives the button, after its `mark`, and the options their
/// words in the player's language.
namespace hero_sorts {
void Listen(Object& owner, const std::vector<Ref<Toggle>>& options);
void Word(const Ref<CButtonQel>& button, std::string_view mark,
          const std::vector<Ref<Toggle>>& options);
}  // namespace hero_sorts

/// Every hero of the roster as a cell, and the skins that the player can still have, in one
/// scrolling list. A cell opens the hero's window, or buys or earns a hero not owned yet.
class RoleModule_Panel final : public CPanelBase {
public:
    enum class RoleModulePanel_ListType { eTypeAll = 0, eTypeHero = 1, eTypeSkin = 2 };

    /// Set by the opener: which cells show.
    static inline RoleModulePanel_ListType sListType = RoleModulePanel_ListType::eTypeAll;
    /// The hero of the cell tapped last.
    static inline ShownRole SelectedRole;

    /// Opens the hero's window on its skin page, showing that skin (0 for the one it wears).
    static void OpenHeroInfo(Role_Module::Role* role, int skinId);

    void Describe(Fields& fields) override;
    void OnControlNotify(const Notification& notification) override;
    void SwitchLanguage() override;

protected:
    void OnInitialize() override;
    void OnOpen() override;

private:
    void AddRole(Role_Module::Role& role);
    void AddSkin(int skinId);
    static void OnSkinClicked(Ref<RoleSkinItem> cell);
    void UpdateUI();

    Ref<CButtonQel> Button_close, btnSort;
    Ref<SceneObject> rolesContent, sorts;
    std::vector<Ref<Toggle>> sortOptions;
    Ref<SceneObject> _prefabGrid, _prefabSkin;
    std::map<int, Ref<RoleListGrid>> _roleGrids;
    std::map<int, Ref<RoleSkinItem>> _roleSkins;
};
