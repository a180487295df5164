#include "platform/backend/headless/driver/driver_command.h"

#include <map>

namespace {

std::map<std::string, DriverCommand, std::less<>>& RawTable() {
  static std::map<std::string, DriverCommand, std::less<>> table;
  return table;
}

// The built-ins are registered here on first use rather than by static initialisers in their own files,
// because a static library drops files that nothing refers to. They go in before any other registration,
// so an extension may replace a built-in and never the other way round.
std::map<std::string, DriverCommand, std::less<>>& Table() {
  static bool registered = false;
  if (!registered) {
    registered = true;  // first, because the built-ins' own registrations come back through here
    RegisterValueCommands();
    RegisterPointerCommands();
    RegisterPrefCommands();
    RegisterWorldCommands();
    RegisterAdCommands();
    RegisterGameServicesCommands();
    RegisterPushCommands();
  }
  return RawTable();
}

}  // namespace

void RegisterDriverCommand(const std::string& name, DriverCommand handler) {
  Table()[name] = std::move(handler);
}

const DriverCommand* FindDriverCommand(std::string_view name) {
  auto& table = Table();
  auto it = table.find(name);
  return it == table.end() ? nullptr : &it->second;
}

std::vector<std::string> DriverCommandNames() {
  std::vector<std::string> names;
  for (auto& [name, handler] : Table()) names.push_back(name);
  return names;
}

void RequireArgs(const DriverLine& line, size_t min, size_t max, const char* form) {
  if (line.args.size() < min || line.args.size() > max) throw DriverError(std::string("usage: ") + form);
}
