/*
 * Lets text drive live objects: it turns tokens into typed arguments, finds a class by name or C++
 * type, and reads fields or calls operations through stored closures. Registration fills two maps,
 * one owning each TypeInfo by name, the other pointing at it by type. Field and instance operation
 * lookups start at the node's own class and climb through Base(), while refused conversions come
 * back as error text, empty on success.
 */
#include "platform/engine/registry.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/engine/engine.h"

// The order of the tests decides the kind: quotes come first, so "12" in quotes stays text, and
// integers come before reals, so a bare 12 is Int.
Arg Arg::Parse(const std::string& token) {
  if (token.size() >= 2 && token.front() == '"' && token.back() == '"')
    return Text(token.substr(1, token.size() - 2));
  if (token == "true") return Bool(true);
  if (token == "false") return Bool(false);
  int64_t i = 0;
  auto [pi, ei] = std::from_chars(token.data(), token.data() + token.size(), i);
  // The whole token must be consumed: for 12.5 the integer parse stops at the point, and the token
  // falls through to Real. An integer too large for int64_t does the same.
  if (ei == std::errc() && pi == token.data() + token.size() && !token.empty()) return Int(i);
  double d = 0;
  auto [pd, ed] = std::from_chars(token.data(), token.data() + token.size(), d);
  // from_chars also accepts inf and nan; the finite check leaves those words as text.
  if (ed == std::errc() && pd == token.data() + token.size() && !token.empty() && std::isfinite(d))
    return Real(d);
  return Text(token);
}

std::string Arg::ToString() const {
  switch (kind) {
    case Kind::Int:
      return std::to_string(i);
    case Kind::Real: {
      char buf[64];
      // Writes the shortest form that reads back to the same double, so 3.0 becomes "3", which
      // Parse would read as Int.
      auto [p, e] = std::to_chars(buf, buf + sizeof buf, d);
      return std::string(buf, p);
    }
    case Kind::Bool:
      return b ? "true" : "false";
    case Kind::Text:
      return s;
  }
  return s;
}

namespace registry_detail {
// Accepts a real only when it is whole: 3.0 gives 3, 3.5 is refused. The 9.2e18 limit keeps the
// cast inside int64_t, where overflow would be undefined. `out` is untouched on error.
std::string AssignInt(int64_t& out, const Arg& a, int64_t lo, int64_t hi) {
  int64_t v;
  if (a.kind == Arg::Kind::Int)
    v = a.i;
  else if (a.kind == Arg::Kind::Real && std::floor(a.d) == a.d && std::abs(a.d) < 9.2e18)
    v = static_cast<int64_t>(a.d);
  else
    return "expected an integer, got " + a.ToString();
  if (v < lo || v > hi) return "integer " + std::to_string(v) + " is out of range";
  out = v;
  return {};
}

std::string AssignReal(double& out, const Arg& a) {
  if (a.kind == Arg::Kind::Int || a.kind == Arg::Kind::Real) {
    out = a.kind == Arg::Kind::Int ? static_cast<double>(a.i) : a.d;
    return {};
  }
  return "expected a number, got " + a.ToString();
}

std::string AssignBool(bool& out, const Arg& a) {
  if (a.kind != Arg::Kind::Bool) return "expected true or false, got " + a.ToString();
  out = a.b;
  return {};
}
}  // namespace registry_detail

const TypeInfo* TypeInfo::Base() const {
  // void marks a class with no declared base; an unregistered base also gives nullptr, which ends
  // the climb.
  return base == typeid(void) ? nullptr : Registry::Get().Find(base);
}

Registry& Registry::Get() {
  // Built on first use, so registrations running during static initialisation need no particular
  // order between source files.
  static Registry registry;
  return registry;
}

TypeInfo& Registry::Add(const std::string& name, std::type_index type) {
  auto& slot = byName_[name];
  // Adding a name again extends the same entry. Heap storage keeps the pointers in byType_ valid
  // as the map grows.
  if (!slot) slot = std::make_unique<TypeInfo>();
  slot->name = name;
  slot->type = type;
  byType_[type] = slot.get();
  return *slot;
}

const TypeInfo* Registry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

namespace {
// Closures cast the void pointer straight back to their class, so a component must first be
// converted by the same TypeInfo that holds the closure.
void* SelfAs(const TypeInfo* t, const Node& n) {
  if (n.component) return t->fromComponent ? t->fromComponent(n.component) : nullptr;
  return n.record;
}
}  // namespace

const TypeInfo* Registry::TypeOf(const Node& n) const {
  if (n.component) return Find(n.component->Type());
  if (n.kind == Node::Kind::Record) return Find(n.recordType);
  return nullptr;
}

Node Registry::ReadField(const Node& self, std::string_view field, bool* found) const {
  for (const TypeInfo* t = TypeOf(self); t; t = t->Base()) {
    auto it = t->fields.find(field);
    if (it == t->fields.end()) continue;
    // The nearest class declaring the field wins. `found` is true even if the instance pointer
    // turns out null and the node is absent.
    if (found) *found = true;
    void* p = SelfAs(t, self);
    return p ? it->second(p) : Node{};
  }
  if (found) *found = false;
  return {};
}

std::vector<std::string> Registry::Names() const {
  std::vector<std::string> out;
  for (auto& [name, info] : byName_) out.push_back(name);
  return out;
}

Node Registry::ResolveInstance(const TypeInfo& t, std::string* error) const {
  Node n;
  if (t.instance) {
    if (void* p = t.instance()) {
      if (t.isComponent) {
        // The static instance is stored as the class itself; find the component it is.
        for (Component* c : Engine::Get().FindComponents(t.type))
          if (t.fromComponent(c) == p) {
            n.kind = Node::Kind::Component;
            n.component = c;
            return n;
          }
      }
      n.kind = Node::Kind::Record;
      n.record = p;
      n.recordType = t.type;
      return n;
    }
  }
  if (t.isComponent) {
    auto live = Engine::Get().FindComponents(t.type);
    if (live.size() == 1) {
      n.kind = Node::Kind::Component;
      n.component = live[0];
      return n;
    }
    // Zero or several candidates are both refused, since picking one of, say, two live components
    // would be arbitrary.
    if (error)
      *error = live.empty() ? "no live " + t.name
                            : std::to_string(live.size()) + " live " + t.name + " components";
    return n;
  }
  if (error) *error = t.name + " has no instance";
  return n;
}

std::string Registry::Call(const TypeInfo& t, const Node& self, std::string_view op,
                           const std::vector<Arg>& args) const {
  const TypeInfo::Operation* fn = nullptr;
  void* p = nullptr;
  const TypeInfo* start = self.kind == Node::Kind::Absent ? nullptr : TypeOf(self);
  for (const TypeInfo* k = start ? start : nullptr; k && !fn; k = k->Base()) {
    auto it = k->operations.find(op);
    if (it != k->operations.end()) {
      fn = &it->second;
      p = SelfAs(k, self);
    }
  }
  // Reached with an absent `self` or when its classes lack the operation; `p` is then still null,
  // which static operations ignore.
  if (!fn) {
    auto it = t.staticOperations.find(op);
    if (it != t.staticOperations.end()) fn = &it->second;
  }
  if (!fn) return t.name + " has no operation " + std::string(op);
  std::string error;
  try {
    error = (*fn)(p, args);
  } catch (const std::exception& e) {
    error = t.name + "." + std::string(op) + " failed: " + e.what();
  }
  return error;
}

void Registry::ResetToLaunch() const {
  // Goes in name order, clearing each class's instance before running its reset.
  for (const auto& [name, info] : byName_) {
    if (info->clearInstance) info->clearInstance();
    if (info->reset) info->reset();
  }
}
