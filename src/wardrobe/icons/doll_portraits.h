// Paints the doll choice's portraits (wardrobe/doll_selection_portraits.h): each doll of the catalogue,
// head and shoulders with her own hair, on the icons' soft backdrop, drawn by the backend's picture
// renderer. A few milliseconds each; not cached on disk.
#pragma once

class PictureRenderer;

void BakeDollPortraits(PictureRenderer& renderer);
