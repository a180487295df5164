// The ways the game runs once its command line is read: in a window (also for a screenshot) and headless
// with the automation driver. Each sets up a Launch, runs, shuts down and returns the exit status.
#pragma once

#include "command_line.h"

// The automation driver over the real game: 0, 1 (an expectation failed) or 2 (a bad line or start-up).
int RunHeadless(const CommandLine& options);
// The game in a window, or --frames frames of it written to --screenshot. 2 when it cannot start, 1 when
// the window or the screenshot failed.
int RunWindow(const CommandLine& options);
