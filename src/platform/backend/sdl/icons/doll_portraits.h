// Renders the doll choice's portraits (wardrobe/doll_selection_portraits.h) with OpenGL: each doll of the
// catalogue, head and shoulders with her own hair, on the icons' soft backdrop. Needs the window's GL
// context current; restores the GL state it changes. A few milliseconds each; not cached on disk.
#pragma once

void BakeDollPortraits();
