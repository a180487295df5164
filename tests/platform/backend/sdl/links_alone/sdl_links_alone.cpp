// Linked with every object of the SDL backend and nothing of the game: the build fails here when the
// backend reaches into game code (the art, the wardrobe, the scenes) instead of offering services to it.
#include "platform/backend/sdl/sdl_app.h"

int main() {
  return DisplayAvailable() ? 0 : 0;
}
