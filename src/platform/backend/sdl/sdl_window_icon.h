// The game's icon for the window (the task bar and the title bar show it): a rose disc with a cream
// heart, drawn here at the size window managers ask for.
#pragma once

struct SDL_Window;

void SetGameWindowIcon(SDL_Window* window);
