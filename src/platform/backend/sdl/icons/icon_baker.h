// Bakes the pictures of the wardrobe's item icons (the process-wide sprites of wardrobe/item_icons.h) with
// OpenGL: each garment and accessory rendered alone on a soft backdrop, each background scaled down from
// its picture. The pictures are kept as PNG files in a cache folder under a hash of the catalogue's text
// and the art's version, so later launches load them instead of rendering.
#pragma once

#include <string>

// Side of a baked icon picture in pixels.
inline constexpr int kBakedIconPixels = 192;

// Fills the pixels of every item icon sprite (bumping each sprite's version), loading them from
// `cacheDir` where an earlier bake left them and rendering the others, which it then saves there. Needs
// the window's GL context current; restores the GL state it changes. Problems (no context, an unwritable
// folder, a damaged file) are logged; icons that cannot be rendered keep their old pixels.
void BakeItemIcons(const std::string& cacheDir);
