#pragma once

#include <string>
#include <string_view>

/// The bytes of a WebM clip of the ffmpeg command's test pattern, whose every picture differs from
/// the one before: `frames` pictures at ten a second. Made once for each set of arguments.
std::string ClipBytes(int width = 32, int height = 24, int frames = 10);

/// The first picture of such a clip, coded alone.
std::string PictureBytes(int width, int height);

/// A WebM file put together by hand, whose header says that its pictures are `width` by `height`,
/// holding one picture of `picture`'s bytes. `tracks` follow its video track among the tracks,
/// and `elements` follow the tracks in the segment.
std::string ClipWithHeader(int width, int height, std::string_view picture,
                           std::string_view tracks = {}, std::string_view elements = {});

/// An element of such a file: its identifier's bytes, then the length of its content.
std::string ClipElement(std::string_view id, std::string_view content);

/// Writes `bytes` as the clip "video/<name>" under `root`, a folder laid out as the content is.
void PutClip(const std::string& root, std::string_view name, std::string_view bytes);
