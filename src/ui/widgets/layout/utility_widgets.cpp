/*
 * Holds widgets that don't depend on one another; the largest, `ScrollPlanes`, is a small state
 * machine run once a frame. Its start builds the mesh and material, `SetValue` picks the end to
 * roll toward, and each frame moves the roll and fades the panel's parts. No stage is stored: the
 * alpha of one part decides when the next begins. The radar likewise needs `Init` before
 * `ResetData`, and marks its mesh dirty for a rebuild from the stored vertices.
 */
#include "ui/widgets/layout/utility_widgets.h"

#include <stdexcept>

#include "base/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "ui/widgets/common/small_widgets.h"

REGISTER_COMPONENT(ImageAspectFix);
REGISTER_COMPONENT(UIRadar);
REGISTER_COMPONENT(ScrollPlanes);
REGISTER_COMPONENT(CreateUI);

namespace VuzavErizevo {

REGISTER_COMPONENT(GameObjectList);
REGISTER_COMPONENT(GraphicLevelBehaviour);

GraphicSettingPerformerBase* GraphicSettingPerformerBase::Instance = nullptr;

void GameObjectList::OnDisabled() {
    // Only switching the list itself off hides the object: a view whose object is only
    // deactivated, as a pop-up beneath another is, keeps its size for its return.
    if (!Enabled()) Node()->SetLocalScale({0, 0, 0});
}

// Empty entries are skipped, the earlier of two equal names wins, and an unmatched name gives
// null.
Ref<SceneObject> GameObjectList::Find(std::string_view name) const {
    for (const Ref<SceneObject>& entry : GameObjectLst) {
        if (entry && entry->Name() == name) return entry;
    }
    return nullptr;
}

void TransformExtension::AnchorToCorners(UiRect* transform) {
    if (!transform) throw std::invalid_argument("transform");
    // Without a parent there is nothing to cover, so the rectangle stays untouched.
    if (!transform->ParentRect() && !transform->Node()->Parent()) return;
    transform->Node()->SetLocalScale({1, 1, 1});
    transform->Node()->SetLocalPosition({});
    transform->SetAnchors({0, 0}, {1, 1});
    // Offsets are measured from the anchors, which now sit on the parent's corners, so zeros put
    // the edges exactly on the parent's.
    transform->SetOffsets({0, 0}, {0, 0});
}

void GraphicLevelBehaviour::OnCreated() {
    Node()->SetActive(false);
    if (GraphicSettingPerformerBase::Instance &&
        !GraphicSettingPerformerBase::Instance->QueryActivityByGraphicLevel(*this)) {
        Node()->SetActive(false);
    }
}

}  // namespace VuzavErizevo

// The axis is ignored because width and height depend on each other through the aspect; each call
// sets both.
void ImageAspectFix::Arrange(Axis) {
    UiRect& rect = Area();
    UiRect* parent = rect.ParentRect();
    const Ref<Image> image = Node()->GetComponent<Image>();
    if (!parent || !image || !image->GetSprite()) return;
    const Vec2 spriteSize = image->GetSprite()->size;
    // Both heights are divisors below.
    if (spriteSize.y <= 0 || parent->Height() <= 0) return;
    const float aspect = spriteSize.x / spriteSize.y;
    const float width = parent->Width();
    const float height = parent->Height();
    rect.SetAnchors({0, 0}, {1, 1});
    if (width / height > aspect) {
        // Parent wider than the sprite: the width is kept and the height overflows evenly. A 400
        // by 200 parent with aspect 1 needs height 400, so 100 sticks out above and below.
        const float extra = width / aspect - height;
        rect.SetOffsets({0, -extra / 2}, {0, extra / 2});
    } else {
        // Parent narrower than the sprite: the height is kept. A 300 by 200 parent with aspect 2
        // needs width 400, so 50 sticks out on either side.
        const float extra = height * aspect - width;
        rect.SetOffsets({-extra / 2, 0}, {extra / 2, 0});
    }
}

void UIRadar::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields("PointColorList", PointColorList);
}

// Replaces the template's points with `points` and draws the chart at full size, every value 100,
// until `ResetData` brings real ones.
void UIRadar::Init(const std::array<Vec3, 4>& points, Color color) {
    for (size_t i = 0; i < points.size() && i < PointColorList.size(); ++i) {
        PointColorList[i].Point = points[i];
    }
    nPointCount = static_cast<int>(PointColorList.size());
    if (nPointCount < 3) {
        logging::Error("雷达图顶点个数不少于3个");
        return;
    }
    // Sized before `ResetData`, which writes these by index and does not grow them.
    values.assign(nPointCount, 0);
    vertexes.assign(nPointCount, Vec3());
    colors.assign(nPointCount, color);
    ResetData(std::vector<float>(nPointCount, 100), color);
}

void UIRadar::ResetData(const std::vector<float>& data, Color color) {
    // A count of 0 means `Init` has not run, so such a call is dropped, not remembered.
    if (static_cast<int>(data.size()) < nPointCount || nPointCount == 0) return;
    for (int i = 0; i < nPointCount; ++i) {
        values[i] = data[i];
        // Points are measured from the chart's origin, so a value of 50 lands halfway between it
        // and the corner.
        vertexes[i] = PointColorList[i].Point * (values[i] / 100);
        colors[i] = color;
    }
    MarkMeshDirty();
}

void UIRadar::BuildMesh(UiMesh& mesh) {
    if (vertexes.size() < 4) return;  // drawn for four points, and only after `Init`
    constexpr Vec2 kUvs[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) mesh.vertices.push_back({vertexes[i], kUvs[i], colors[i]});
    // A fan around vertex 0: four points give the triangles 0, 1, 2 and 0, 2, 3.
    for (int i = 2; i < nPointCount; ++i) {
        mesh.AddTriangle(0, static_cast<uint32_t>(i - 1), static_cast<uint32_t>(i));
    }
}

namespace {

/// The roll's width in the shader's units.
constexpr float kScrollWidth = 10;

/// Moves toward a target by a share of the way.
void Approach(const Ref<CanvasGroup>& group, float target, float speed) {
    // `speed` is a share per call, so from 0 toward 1 at 0.3 the alpha runs 0.3, 0.51, 0.657.
    // Steps shrink as the target nears, which is why the stages below test thresholds such as 0.95
    // instead of the target itself.
    if (group) group->SetAlpha(group->Alpha() + (target - group->Alpha()) * speed);
}

// A missing part counts as transparent: it holds back the stages that wait for it when opening,
// and lets them through when rolling up.
float AlphaOf(const Ref<CanvasGroup>& group) {
    return group ? group->Alpha() : 0;
}

}  // namespace

void ScrollPlanes::Describe(Fields& fields) {
    fields("texture", texture)("texture2", texture2)("sizeX", sizeX)("sizeY", sizeY);
    fields("radius", radius)("ScrollSpeed", ScrollSpeed)("ViewSpeed", ViewSpeed);
    fields("TipSpeed", TipSpeed)("TitleAndDesc_Show_Speed", TitleAndDesc_Show_Speed);
    fields("TitleAndDesc_Hide_Speed", TitleAndDesc_Hide_Speed);
    fields("CloseBtnShowSpeed", CloseBtnShowSpeed);
}

// Parts are looked up by name, and one without a `CanvasGroup` gets one so that it can fade. A
// part not found stays null, which the fading code tolerates.
void ScrollPlanes::FindParts() {
    const auto group = [this](std::string_view name) -> Ref<CanvasGroup> {
        const Ref<SceneObject> part = CommonFindChild::FindChild(Node(), name);
        if (!part) return nullptr;
        const Ref<CanvasGroup> found = part->GetComponent<CanvasGroup>();
        return found ? found : part->AddComponent<CanvasGroup>();
    };
    mTitle_text = group("Title_text");
    mDesc_text = group("Desc_text");
    mProgressTip = group("ProgressTip");
    mLine_img = group("Line_img");
    mAwardTip_text = group("AwardTip_text");
    mCloseBtn = group("Close");
    mView = group("view");
}

void ScrollPlanes::SetPartAlphas(float alpha) {
    for (const auto& part :
         {mTitle_text, mDesc_text, mProgressTip, mLine_img, mAwardTip_text, mCloseBtn, mView}) {
        if (part) part->SetAlpha(alpha);
    }
}

void ScrollPlanes::OnCreated() {
    FindParts();
    SetPartAlphas(0);
}

void ScrollPlanes::OnStarted() {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    // At least 1, so that a single column or row does not divide by zero.
    const float across = static_cast<float>(std::max(sizeX - 1, 1));
    const float along = static_cast<float>(std::max(sizeY - 1, 1));
    for (int i = 0; i < sizeY; ++i) {
        for (int j = 0; j < sizeX; ++j) {
            MeshVertex vertex;
            // The length follows the grid's proportions: 11 by 21 vertices make a sheet 10 wide
            // and about 19.1 long.
            vertex.position = {kScrollWidth * j / across, 0,
                               static_cast<float>(sizeY) / sizeX * kScrollWidth * i / along};
            vertex.uv = {j / across, i / along};
            vertices.push_back(vertex);
        }
    }
    for (int i = 0; i + 1 < sizeY; ++i) {
        for (int j = 0; j + 1 < sizeX; ++j) {
            const auto at = [&](int row, int column) {
                return static_cast<uint32_t>(row * sizeX + column);
            };
            // Two triangles a cell, sharing a diagonal. With 11 columns the first cell gives 0,
            // 11, 1 and 11, 12, 1.
            indices.insert(indices.end(), {at(i, j), at(i + 1, j), at(i, j + 1), at(i + 1, j),
                                           at(i + 1, j + 1), at(i, j + 1)});
        }
    }
    renderer = Node()->GetComponent<MeshRenderer>();
    if (!renderer) renderer = Node()->AddComponent<MeshRenderer>();
    renderer->mesh = New<Mesh>(std::move(vertices), std::move(indices));
    m_Material = New<Material>("Unlit/ScrollPanel");
    m_Material->SetTexture("_MainTex", texture);
    m_Material->SetTexture("_SecTex", texture2);
    m_Material->SetFloat("_Radius", radius);
    // The same width as the vertices use; the two must change together.
    m_Material->SetFloat("_MaxX", kScrollWidth);
    renderer->SetSharedMaterial(m_Material);
    // Stays hidden until the first frame has given the shader its progress.
    renderer->SetEnabled(false);
    mIsFirst = true;
    SetPartAlphas(0);
}

void ScrollPlanes::SetValue(float value) {
    FindParts();
    mEndValue = value;
    // Restarts the roll from the opposite end, wherever it stood: 1 starts from 0, and other
    // values start from 1.
    mStartValue = value == 1 ? 0 : 1;
    if (value != 0 && mCloseBtn) mCloseBtn->Node()->SetActive(false);
}

void ScrollPlanes::ShowScrollImg() {
    if (renderer) renderer->SetEnabled(true);
}

void ScrollPlanes::OnFrame() {
    // Nothing to drive before `OnStarted` has made the material.
    if (!m_Material) return;
    // The first frame shows the scroll at progress 1 and leaves `mStartValue` alone, so the
    // movement begins in the next one.
    if (mIsFirst) {
        _mStartValue = 1;
        m_Material->SetFloat("_Progress", _mStartValue);
        mIsFirst = false;
        ShowScrollImg();
        return;
    }
    // The clamp keeps the roll from overshooting its end. Opening at speed 0.1 goes 1, 0.9, 0.81
    // and so on.
    mStartValue += (mEndValue - mStartValue) * std::clamp(ScrollSpeed, 0.f, 1.f);
    m_Material->SetFloat("_Progress", mStartValue);
    // Only exactly 1 rolls up. As `mEndValue` begins at 0, the scroll opens by itself without a
    // call to `SetValue`.
    mEndValue == 1 ? RollUp() : Open();
}

void ScrollPlanes::Open() {
    Approach(mTitle_text, 1, TitleAndDesc_Hide_Speed);
    Approach(mDesc_text, 1, TitleAndDesc_Hide_Speed);
    // Title and description lead; at speed 0.3 from 0 the tips join in the third frame, when the
    // alpha reaches 0.657.
    if (AlphaOf(mDesc_text) >= 0.6f) {
        for (const auto& tip : {mProgressTip, mLine_img, mAwardTip_text})
            Approach(tip, 1, TipSpeed);
    }
    if (AlphaOf(mAwardTip_text) >= 0.95f) Approach(mView, 1, ViewSpeed);
    if (AlphaOf(mView) >= 0.99f && mCloseBtn) {
        Approach(mCloseBtn, 1, CloseBtnShowSpeed);
        // Switched on here because `SetValue` and `RollUp` switch it off; it comes last, once the
        // view is all but opaque.
        mCloseBtn->Node()->SetActive(true);
    }
}

void ScrollPlanes::RollUp() {
    if (mCloseBtn) {
        // The button is off from the first frame, but its alpha goes on halving, so the next
        // opening fades it in from a low value.
        Approach(mCloseBtn, 0, 0.5f);
        mCloseBtn->Node()->SetActive(false);
    }
    Approach(mView, 0, ViewSpeed);
    // The reverse order of `Open`: the view goes first, then the tips, then the title and
    // description.
    if (AlphaOf(mView) <= 0.4f) {
        for (const auto& tip : {mProgressTip, mLine_img, mAwardTip_text})
            Approach(tip, 0, TipSpeed);
    }
    if (AlphaOf(mAwardTip_text) <= 0.1f) {
        Approach(mTitle_text, 0, TitleAndDesc_Show_Speed);
        Approach(mDesc_text, 0, TitleAndDesc_Show_Speed);
    }
}

void CreateUIItem::Describe(Fields& fields) {
    fields("mOriginName", mOriginName)("mItemName", mItemName)("mType", mType)("mPath", mPath);
}

// Only carries its fields; it has no step at creation or per frame.
void CreateUI::Describe(Fields& fields) {
    fields("mDataItems", mDataItems)("mViewName", mViewName)("mFilePath", mFilePath);
    fields("mFullName", mFullName);
}
