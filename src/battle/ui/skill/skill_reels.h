#pragma once

#include <array>

#include "engine/scene/component.h"

class CButtonQel;
class Image;
class Text;
class UiRect;

/// One cell of a skill reel: an icon that runs down the reel, wraps round and stops on its row.
/// Its name ("0", "1", "2") is its place in the reel.
class SkillSelectOnePanel final : public Component {
public:
    void OnCreated() override;
    void OnFrame() override;

    /// Shows `skill` and puts the cell back at its start row.
    void Init(int skill, const Ref<Text>& nameText);
    /// Starts the cell on a spin of `count` steps of reel `column`; `randomName` flickers the
    /// reel's name while it spins.
    void AddAction(int column, int count, Delegate<> randomName);
    /// The skill when the cell stops on the middle row, else -1.
    int GetCurrentSkillID() const { return endindex == 1 ? skillid : -1; }
    int Index() const { return index; }
    /// Still spinning, stopping or settling back onto its row.
    bool Moving() const { return bStart || bLast || bRevert; }
    /// Takes the skill, when this is the reel's middle cell.
    void OnClick();

private:
    float Y() const;
    void SetY(float y);
    void Wrap();
    void Spin(float d);
    void Stop();
    void Settle(float d);

    Ref<Image> imageBg;
    Ref<Image> image;
    Ref<CButtonQel> mBtn;
    Ref<UiRect> rectt;
    Ref<Text> text;
    Delegate<> mRandomName;
    int skillid = -1;
    int index = 0;
    int endindex = 0;
    float endposy = 0;
    float allspeed = 0;  // distance run since the last count step
    int mColumn = 0;
    int mCount = 0;
    bool bStart = false;
    bool bLast = false;
    bool bRevert = false;
    int mRevertState = 0;  // 0 runs on past the stop, 1 comes back up to it
};

/// The controller of one reel's three cells; its reel root's name ends in the reel number.
class SkillSelectColumnPanel final : public Component {
public:
    static constexpr float HEIGHT = 190;  // a row of the reel, in the strip's units

    void OnCreated() override;

    /// Sets the three cells spinning for `count` steps, so that they stop (count + place) mod 3
    /// rows down.
    void Init(int count, const Ref<Text>& nameText);
    /// Shows any skill of the hero's pool as the reel's name.
    void RandomName();
    int GetCurrentSkillID() const;
    const std::array<Ref<SkillSelectOnePanel>, 3>& Cells() const { return list; }

private:
    Ref<Text> text;
    int index = 0;
    std::array<Ref<SkillSelectOnePanel>, 3> list;
};

/// A reel's root; taking its button takes the skill its middle cell stopped on.
class SkillSelectButtonPanel final : public Component {
public:
    void OnCreated() override;
    void OnClick();
    const Ref<SkillSelectColumnPanel>& Column() const { return column; }

private:
    Ref<SkillSelectColumnPanel> column;
    std::array<Ref<SkillSelectOnePanel>, 3> list;
};
