#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/text/text.h"

class Image;
class Sprite;

namespace RoDurir::Item {

/// Draws a short text, most often a number, with one picture a character: character i of
/// `pattern` shows sprite i. Changes show at the next frame, however many come in one.
///
/// Template fields: `sprites`, `images`, `useCacheImage`, `pattern`, `value`, `fitSelf`.
class ImageText : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStarted() override { bRefresh = true; }
    void OnFrame() override;

    /// Empty shows nothing.
    void SetValue(std::optional<std::string> v);
    /// Null for a character without a picture.
    Ptr<Sprite> GetSpriteWithChar(char32_t character) const;
    /// By name, for the authoring tools.
    void sortSprites();

    std::vector<Ptr<Sprite>> sprites;
    /// The reused glyphs of the cached mode, which keep their sizes and are never destroyed.
    std::vector<Ref<Image>> images;
    /// Reuses glyphs, for a number that changes often; otherwise each refresh makes them anew.
    bool useCacheImage = false;
    std::string pattern;
    std::optional<std::string> value;
    /// False: a horizontal layout's owner takes the size of its glyphs.
    bool fitSelf = false;
    /// The glyphs of the last rebuild.
    std::vector<Ref<SceneObject>> imageGO;
    bool bRefresh = false;

private:
    void UpdateValue();
    void UpdateValueInCacheImage();
    void FitSize();
};

/// Rolls the number of the `ImageText` beside it up from 0, after a delay of game time, over a
/// duration of real time. It stays unseen until it starts.
///
/// Template fields: `delay`, `duration` (seconds).
class ImageTextNumScrollAni : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStarted() override;
    void OnFrame() override;
    void OnDestroyed() override { StopAllRoutines(); }

    float delay = 0;
    float duration = 0;

private:
    Routine Delay();
    void Show(int n);

    Ref<ImageText> imgText;
    int num = 0;
    bool flag = false;  // rolling
    float startTime = 0;
    std::string builder;
};

/// A text that shows a sprite of `SpriteList` in place of each `<quad sprite=NAME size=N />`.
///
/// Template fields: those of `Text`, and `SpriteList`.
class GraphicText : public Text {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnFrameEnd() override;
    void OnRectChanged() override;
    void SetText(std::string value) override;

    /// The pictures of the tags, in order; idle ones are hidden.
    const std::vector<Ref<Image>>& Images() const { return _imageList; }

    std::vector<Ptr<Sprite>> SpriteList;

private:
    /// Picks and sizes the pictures of the tags, and puts each where its tag keeps room.
    void UpdateImages();

    std::vector<Ref<Image>> _imageList;
    std::vector<int> _imagesIndex;  // of each tag: its character index + 1
    bool _imagesDirty = true;
    float _placedSize = 0;
};

}  // namespace RoDurir::Item
