#pragma once

#include <cstdint>
#include <vector>

#include "base/delegate.h"
#include "config/facades/drop_tables.h"
#include "engine/scene/component.h"
#include "ui/frame/mvc/notification.h"

namespace QELGameDataConfig {
struct TBuff_alone;
}

class CButtonQel;
class Image;
class Text;

/// The base of the square cell that shows one reward of any kind. The whole cell is its button.
class PropOneBase : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;

    /// Enables the button and its caption.
    void SetButtonEnable(bool value);

    /// Told of every click, with the cell and its content.
    Delegate<void(const Ref<PropOneBase>&, const AnyValue&)> OnClickEvent;

protected:
    virtual void OnAwake() {}
    virtual void OnInit() {}
    virtual void OnClicked() {}

    Ref<CButtonQel> mButton;
    Ref<Image> Image_BG;  // the back and quality frame
    Ref<Image> Image_Icon;
    Ref<Text> Text_Value;    // "x" and the count
    Ref<Text> Text_Content;  // a caption in place of the icon
    Ref<Image> Image_Type;
    Ref<Image> mTypeIcon;
    Ref<Image> Image_QualityGold;  // of quality 5 equipment
    Ref<Text> txtMultReward;       // its parent is the badge of a multiplied reward
    Ref<Text> Text_Button;         // on the button's own object, if any

private:
    void OnClick();
    virtual AnyValue Content() const = 0;
};

/// The prop cell: a currency, an item stack, a piece of equipment, a skill or a buff.
class PropOneEquip final : public PropOneBase {
public:
    struct CurrencyData {
        int id = 0;  // a wallet kind, or an item
        int64_t count = 0;
    };
    /// A payload of a kind: a cell that finds another kind's payload shows nothing more.
    template <PropType>
    struct Payload {
        int id = 0;
        int count = 0;
    };
    using ItemData = Payload<PropType::eItem>;
    using EquipData = Payload<PropType::eEquip>;
    using SkillData = Payload<PropType::eSkill>;
    using BuffData = Payload<PropType::eBuff>;  // a buff cell holds the buff's row instead

    struct ModuleData {
        PropType type{};
        AnyValue data;  // one of the records above, or a buff row
    };

    void Init(ModuleData value);
    void InitCurrency(int id, int64_t count);
    void InitItem(int id, int count);
    void InitEquip(int id, int count);
    void InitSkill(int id, int count);
    void InitBuff(const QELGameDataConfig::TBuff_alone& buffCfg);
    /// Equipment and currencies only.
    void InitProp(const CDT_Drop_Drop::DropData& data);

    Vec3 GetMiddlePosition() const;
    const ModuleData& Data() const { return data; }

protected:
    void OnAwake() override;
    void OnInit() override;

private:
    AnyValue Content() const override { return data; }
    void Reset();
    void ShowNoType();
    void ShowMultReward(int id, std::string_view tag);

    /// The ids on which a chapter's multiplied reward shows.
    static constexpr int multRewardShowIdList[] = {1, 5, 30101, 30102, 30103, 13};

    ModuleData data;
    bool hasData = false;
    Vec2 ImageSize;
    Ref<SceneObject> _equipStars;  // the row of stars, whose EquipStars draws a level
};
