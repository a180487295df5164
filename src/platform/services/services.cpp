/*
 * Keeps one entry per installed service type, in order of first installation, for the work that
 * spans the whole set: the frame pump, the count and the removal. The service pointers live in the
 * header's typed slots, which each entry's clear function resets.
 */
#include "platform/services/services.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine/type_name.h"

namespace {
struct Entry {
  std::type_index type;
  void (*clear)();
  std::function<void(double)> pump;
};
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}
}  // namespace

void Services::Remember(std::type_index type, void (*clear)(), std::function<void(double)> pump) {
  auto& entries = Entries();
  for (Entry& e : entries)
    if (e.type == type) {
      // Reinstalling keeps the entry's place in the pump order; the stored clear already resets
      // this type's slot.
      e.pump = std::move(pump);
      return;
    }
  entries.push_back(Entry{type, clear, std::move(pump)});
}

void Services::Forget(std::type_index type) {
  std::erase_if(Entries(), [&](const Entry& e) { return e.type == type; });
}

void Services::Missing(std::type_index type) {
  throw MissingService("the " + TypeName(type) +
                       " service is not installed (the launch installs every service; a test installs the "
                       "ones its code reaches)");
}

void Services::RemoveAll() {
  auto entries = std::move(Entries());
  // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
  Entries().clear();
  for (Entry& e : entries) e.clear();
}

void Services::PumpFrame(double unscaledSeconds) {
  // A pump may install or remove a service; walk a copy.
  auto entries = Entries();
  for (Entry& e : entries)
    if (e.pump) e.pump(unscaledSeconds);
}

size_t Services::Count() {
  return Entries().size();
}
