// The command table of the automation driver. Every command is a handler registered under its name; the
// built-in ones (call, get, set, expect, tap, drag, pref, wait, frames, network, clock, random, log,
// expect-log, load-scene, and screenshot where a window draws the frames) are there from the start, and other
// parts of the game add theirs (for example `ad ...`) with RegisterDriverCommand from a static initialiser or
// before the driver runs.
//
// A handler reports a line that cannot be carried out by throwing DriverError (exit status 2), and an
// expectation that did not hold or an action the game did not take by throwing DriverExpectFailure or
// DriverActionFailure (exit status 1).
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/headless/driver/driver_line.h"

class ScriptDriver;

// A malformed line or a command that cannot be carried out; the message is the reason.
class DriverError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An expectation that did not hold: what was asked, what was found and what was wanted.
class DriverExpectFailure : public std::runtime_error {
 public:
  DriverExpectFailure(const std::string& query, const std::string& got, const std::string& wanted)
      : std::runtime_error(query + ": got " + got + ", wanted " + wanted) {}
};

// A player's action that the game did not take (a tap on a hidden, disabled or unanswered control): the
// script fails as an expectation does (exit status 1), "line N: tap failed: REASON".
class DriverActionFailure : public std::runtime_error {
 public:
  DriverActionFailure(const std::string& action, const std::string& reason)
      : std::runtime_error(action + " failed: " + reason) {}
};

using DriverCommand = std::function<void(ScriptDriver& driver, const DriverLine& line)>;

// Adds (or replaces) the command `name`.
void RegisterDriverCommand(const std::string& name, DriverCommand handler);
// The handler of `name`, or nullptr.
const DriverCommand* FindDriverCommand(std::string_view name);
// Every command name, sorted (for the error that lists them).
std::vector<std::string> DriverCommandNames();

// Checks the number of arguments of a line; throws DriverError naming the expected form otherwise.
void RequireArgs(const DriverLine& line, size_t min, size_t max, const char* form);

// The built-in groups, registered by the table on first use.
void RegisterValueCommands();    // call get set expect
void RegisterPointerCommands();  // tap drag
void RegisterPrefCommands();     // pref ...
void RegisterWorldCommands();    // wait frames network clock random log expect-log load-scene screenshot
void RegisterAdCommands();       // ad ... (the simulated ad networks)
void RegisterGameServicesCommands();  // achievements
void RegisterPushCommands();     // push token, push message
