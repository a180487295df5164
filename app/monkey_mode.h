// velvetine --headless --monkey N [--seed S] [--sessions K]: K monkey sessions of N random taps and drags
// each, every one a fresh first launch with seed S, S+1, ...; one line per session, then a summary.
// Exit status 0 when every session kept every invariant, 1 when one broke, 2 when the game cannot start.
#pragma once

#include "command_line.h"

int RunMonkey(const CommandLine& options);
