#pragma once

#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/ui_element.h"

class CanvasGroup;
class Image;
class Material;
class MeshRenderer;
class Texture;

namespace VuzavErizevo {

/// Objects named on a template, found by name instead of by searching the tree.
class GameObjectList : public Component {
public:
    void Describe(Fields& fields) override { fields("GameObjectLst", GameObjectLst); }
    /// Switched off, it hides the object by shrinking it; enabling it again does not undo that.
    void OnDisabled() override;

    /// The first live entry of that name.
    Ref<SceneObject> Find(std::string_view name) const;
    template <class T>
    Ref<T> Find(std::string_view name) const {
        const Ref<SceneObject> found = Find(name);
        return found ? found->GetComponent<T>() : nullptr;
    }
    std::vector<Ref<SceneObject>> toArrayList() const { return GameObjectLst; }

    std::vector<Ref<SceneObject>> GameObjectLst;
};

namespace TransformExtension {
/// Makes a rectangle cover its parent exactly. Throws for a missing one.
void AnchorToCorners(UiRect* transform);
}  // namespace TransformExtension

class GraphicLevelBehaviour;

/// Decides which objects a graphics level may show. No performer is installed in this game.
class GraphicSettingPerformerBase {
public:
    virtual ~GraphicSettingPerformerBase() = default;
    virtual bool QueryActivityByGraphicLevel(const GraphicLevelBehaviour& behaviour) = 0;

    static GraphicSettingPerformerBase* Instance;
};

/// Shows its object only where the graphics performer allows it.
class GraphicLevelBehaviour : public Component {
public:
    void Describe(Fields& fields) override { fields("glLevel", glLevel); }
    void OnCreated() override;

    bool BVisible() const { return _bVisible; }
    void SetBVisible(bool value) { _bVisible = value; }

    int glLevel = 3;

private:
    bool _bVisible = true;
};

}  // namespace VuzavErizevo

/// Makes its image cover its parent while keeping the sprite's proportions.
class ImageAspectFix : public UiElement, public LayoutController {
public:
    void OnEnabled() override { layout::MarkDirty(*Node()); }
    void OnDisabled() override { layout::MarkDirty(*Node()); }
    void OnRectChanged() override { layout::MarkDirty(*Node()); }
    void Arrange(Axis axis) override;
};

/// A filled radar chart of four points.
class UIRadar : public Graphic {
public:
    struct PointColor {
        void Describe(Fields& fields) { fields("Point", Point); }
        Vec3 Point;
    };

    void Describe(Fields& fields) override;

    void Init(const std::array<Vec3, 4>& points, Color color);
    /// Values from 0 to 100, one a point; too few change nothing.
    void ResetData(const std::vector<float>& data, Color color);

    std::vector<PointColor> PointColorList = std::vector<PointColor>(4);

protected:
    void BuildMesh(UiMesh& mesh) override;

private:
    int nPointCount = 0;
    std::vector<float> values;
    std::vector<Vec3> vertexes;
    std::vector<Color> colors;
};

/// A scroll that unrolls, drawn by a rolling shader on a grid, with a panel whose parts fade in
/// one after the other as it opens and out as it rolls up.
class ScrollPlanes : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;

    /// 0 opens it, 1 rolls it up.
    void SetValue(float value);
    void ShowScrollImg();

    Ptr<Texture> texture;
    Ptr<Texture> texture2;
    int sizeX = 11;
    int sizeY = 21;
    float radius = 1;
    float ScrollSpeed = 0.1f;
    float ViewSpeed = 0.2f;
    float TipSpeed = 0.3f;
    float TitleAndDesc_Show_Speed = 0.1f;
    float TitleAndDesc_Hide_Speed = 0.3f;
    float CloseBtnShowSpeed = 0.3f;

private:
    void FindParts();
    void SetPartAlphas(float alpha);
    void Open();
    void RollUp();

    Ptr<Material> m_Material;
    Ref<MeshRenderer> renderer;
    Ref<CanvasGroup> mTitle_text;
    Ref<CanvasGroup> mDesc_text;
    Ref<CanvasGroup> mProgressTip;
    Ref<CanvasGroup> mLine_img;
    Ref<CanvasGroup> mAwardTip_text;
    Ref<CanvasGroup> mCloseBtn;
    Ref<CanvasGroup> mView;
    bool mIsFirst = true;
    float mStartValue = 1;
    float mEndValue = 0;
    float _mStartValue = 0;
};

/// A record of a view and its named elements, for the authoring tools.
struct CreateUIItem {
    void Describe(Fields& fields);

    std::string mOriginName;
    std::string mItemName;
    std::string mType;
    std::string mPath;
};

class CreateUI : public Component {
public:
    void Describe(Fields& fields) override;

    std::vector<CreateUIItem> mDataItems;
    std::string mViewName;
    std::string mFilePath;
    std::string mFullName;
};
