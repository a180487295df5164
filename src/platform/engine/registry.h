// The registry of named operations and fields. Each class registers, next to its definition, the operations
// that controls and other parts may call and the fields that a scene sets or a test reads, under their exact
// names. It serves the scene assembler (binding buttons), the automation driver and the log viewer's
// inspector.
//
//   REGISTER_TYPE(CoinManager) {
//     type.Instance("Instance", &CoinManager::Instance);
//     type.Field("initialCoins", &CoinManager::initialCoins);
//     type.Op("AddCoins", &CoinManager::AddCoins);
//   }
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

// An argument of a call, as written in a script or bound to a control.
struct Arg {
  enum class Kind { Int, Real, Bool, Text };
  Kind kind = Kind::Text;
  int64_t i = 0;
  double d = 0;
  bool b = false;
  std::string s;

  static Arg Int(int64_t v) {
    Arg a;
    a.kind = Kind::Int;
    a.i = v;
    a.d = static_cast<double>(v);
    return a;
  }
  static Arg Real(double v) {
    Arg a;
    a.kind = Kind::Real;
    a.d = v;
    return a;
  }
  static Arg Bool(bool v) {
    Arg a;
    a.kind = Kind::Bool;
    a.b = v;
    return a;
  }
  static Arg Text(std::string v) {
    Arg a;
    a.kind = Kind::Text;
    a.s = std::move(v);
    return a;
  }
  // Reads a script token: an integer, a real, true/false, or "quoted text" (a bare word counts as text).
  static Arg Parse(const std::string& token);
  std::string ToString() const;
};

// A value reached through the registry.
struct Node {
  enum class Kind { Absent, Bool, Int, Real, Text, Color, Vector, Object, Component, List, Record };
  Kind kind = Kind::Absent;
  bool b = false;
  int64_t i = 0;
  double d = 0;
  std::string text;
  Color color;
  glm::vec4 vec{0};
  int vecSize = 0;
  GameObject* object = nullptr;
  Component* component = nullptr;
  void* record = nullptr;
  std::type_index recordType = typeid(void);
  std::function<size_t()> listSize;
  std::function<Node(size_t)> listAt;
  // Present for values a script may set; returns an error text, empty on success.
  std::function<std::string(const Arg&)> assign;

  // The object a component or object node stands for (nullptr otherwise).
  GameObject* AsObject() const { return component ? component->GetGameObject() : object; }
};

// Customisation point: other modules (pictures, for example) say how their values read.
template <class V>
struct NodeTraits {
  static constexpr bool custom = false;
};

template <class V>
Node ToNode(V& v);

namespace registry_detail {
template <class>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<Ref<U>> : std::true_type {
  using Target = U;
};
template <class>
struct IsVector : std::false_type {};
template <class X, class A>
struct IsVector<std::vector<X, A>> : std::true_type {
  using Element = X;
};

template <class U>
Node FromTarget(U* p) {
  Node n;
  if (!p) return n;
  if constexpr (std::is_base_of_v<GameObject, U>) {
    n.kind = Node::Kind::Object;
    n.object = p;
  } else if constexpr (std::is_base_of_v<Component, U>) {
    n.kind = Node::Kind::Component;
    n.component = p;
  } else {
    n.kind = Node::Kind::Record;
    n.record = const_cast<std::remove_const_t<U>*>(p);
    n.recordType = typeid(U);
  }
  return n;
}

std::string AssignInt(int64_t& out, const Arg& a, int64_t lo, int64_t hi);
std::string AssignReal(double& out, const Arg& a);
std::string AssignBool(bool& out, const Arg& a);
}  // namespace registry_detail

template <class V>
Node ToNode(V& v) {
  using namespace registry_detail;
  using T = std::remove_const_t<V>;
  Node n;
  if constexpr (NodeTraits<T>::custom) {
    return NodeTraits<T>::Make(v);
  } else if constexpr (std::is_same_v<T, bool>) {
    n.kind = Node::Kind::Bool;
    n.b = v;
    if constexpr (!std::is_const_v<V>)
      n.assign = [&v](const Arg& a) {
        bool x = false;
        auto e = AssignBool(x, a);
        if (e.empty()) v = x;
        return e;
      };
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    n.kind = Node::Kind::Int;
    n.i = static_cast<int64_t>(v);
    n.d = static_cast<double>(n.i);
    if constexpr (!std::is_const_v<V> && std::is_integral_v<T>)
      n.assign = [&v](const Arg& a) {
        int64_t x = 0;
        auto e = AssignInt(x, a, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
        if (e.empty()) v = static_cast<T>(x);
        return e;
      };
  } else if constexpr (std::is_floating_point_v<T>) {
    n.kind = Node::Kind::Real;
    n.d = static_cast<double>(v);
    if constexpr (!std::is_const_v<V>)
      n.assign = [&v](const Arg& a) {
        double x = 0;
        auto e = AssignReal(x, a);
        if (e.empty()) v = static_cast<T>(x);
        return e;
      };
  } else if constexpr (std::is_same_v<T, std::string>) {
    n.kind = Node::Kind::Text;
    n.text = v;
    if constexpr (!std::is_const_v<V>)
      n.assign = [&v](const Arg& a) {
        v = a.kind == Arg::Kind::Text ? a.s : a.ToString();
        return std::string();
      };
  } else if constexpr (std::is_same_v<T, Color>) {
    n.kind = Node::Kind::Color;
    n.color = v;
  } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                       std::is_same_v<T, glm::vec4>) {
    n.kind = Node::Kind::Vector;
    n.vecSize = T::length();
    for (int k = 0; k < T::length(); ++k) n.vec[k] = v[k];
  } else if constexpr (IsRef<T>::value) {
    return FromTarget(v.get());
  } else if constexpr (std::is_pointer_v<T>) {
    return FromTarget(v);
  } else if constexpr (IsVector<T>::value) {
    n.kind = Node::Kind::List;
    auto* vec = &v;
    n.listSize = [vec] { return vec->size(); };
    n.listAt = [vec](size_t i) { return ToNode((*vec)[i]); };
  } else {
    n.kind = Node::Kind::Record;
    n.record = const_cast<T*>(&v);
    n.recordType = typeid(T);
  }
  return n;
}

// Converts a call argument to a parameter type; an error text when it does not fit.
template <class A>
std::string FromArg(const Arg& a, A& out) {
  using namespace registry_detail;
  if constexpr (std::is_same_v<A, bool>) {
    return AssignBool(out, a);
  } else if constexpr (std::is_integral_v<A>) {
    int64_t x = 0;
    auto e = AssignInt(x, a, std::numeric_limits<A>::min(), std::numeric_limits<A>::max());
    if (e.empty()) out = static_cast<A>(x);
    return e;
  } else if constexpr (std::is_floating_point_v<A>) {
    double x = 0;
    auto e = AssignReal(x, a);
    if (e.empty()) out = static_cast<A>(x);
    return e;
  } else if constexpr (std::is_same_v<A, std::string>) {
    out = a.kind == Arg::Kind::Text ? a.s : a.ToString();
    return {};
  } else {
    static_assert(sizeof(A) == 0, "operations called by name take numbers, flags and texts");
  }
}

class TypeInfo {
 public:
  using Getter = std::function<Node(void* self)>;
  using Operation = std::function<std::string(void* self, const std::vector<Arg>& args)>;

  std::string name;
  std::type_index type = typeid(void);
  std::type_index base = typeid(void);
  bool isComponent = false;
  std::map<std::string, Getter, std::less<>> fields;
  std::map<std::string, Operation, std::less<>> operations;
  std::map<std::string, Getter, std::less<>> statics;  // fields reached without an instance
  std::map<std::string, Operation, std::less<>> staticOperations;
  std::function<void*()> instance;                 // the static instance, if any
  std::function<void*(Component*)> fromComponent;  // the component as this type
  std::function<void()> clearInstance;             // the static instance back to absent
  std::function<void()> reset;                     // the class's other statics back to launch values

  const TypeInfo* Base() const;
};

class Registry {
 public:
  static Registry& Get();
  TypeInfo& Add(const std::string& name, std::type_index type);
  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  // The registered type of a component or record node (its own class), or nullptr.
  const TypeInfo* TypeOf(const Node& n) const;
  // Reads a field of a component or record, looking through its class and bases; `found` tells whether the
  // class has such a field.
  Node ReadField(const Node& self, std::string_view field, bool* found) const;
  std::vector<std::string> Names() const;
  // Every registered static instance back to absent and every registered reset run: a fresh launch. A class
  // registers its statics next to its registration (type.Instance, type.Reset), so none can be forgotten.
  void ResetToLaunch() const;

  // The instance a script means by a class name: its static instance, else the only live component of the
  // type. Empty node and an error text otherwise.
  Node ResolveInstance(const TypeInfo& t, std::string* error) const;
  // Calls an operation by name on an instance (a component or record node of type `t` or derived), or a
  // static operation of `t` when `self` is absent; error text, empty on success.
  std::string Call(const TypeInfo& t, const Node& self, std::string_view op,
                   const std::vector<Arg>& args) const;

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::map<std::type_index, TypeInfo*> byType_;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(const std::string& name) : info_(Registry::Get().Add(name, typeid(T))) {
    if constexpr (std::is_base_of_v<Component, T>) {
      info_.isComponent = true;
      info_.fromComponent = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
    }
  }

  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    info_.base = typeid(B);
    return *this;
  }

  template <class V, class C>
  TypeBuilder& Field(const std::string& name, V C::*member) {
    info_.fields[name] = [member](void* self) { return ToNode(static_cast<T*>(self)->*member); };
    return *this;
  }

  // A value computed by a const operation with no arguments (a property such as Coins).
  template <class R, class C>
  TypeBuilder& Property(const std::string& name, R (C::*getter)() const) {
    info_.fields[name] = [getter](void* self) {
      auto v = (static_cast<T*>(self)->*getter)();
      Node n = ToNode(v);
      n.assign = nullptr;
      return n;
    };
    return *this;
  }

  template <class V>
  TypeBuilder& Static(const std::string& name, V* variable) {
    info_.statics[name] = [variable](void*) { return ToNode(*variable); };
    return *this;
  }

  // The static instance field (Ref<T> or T*), readable under its own name too.
  template <class V>
  TypeBuilder& Instance(const std::string& name, V* variable) {
    Static(name, variable);
    info_.instance = [variable]() -> void* {
      if constexpr (registry_detail::IsRef<V>::value)
        return static_cast<T*>(variable->get());
      else
        return static_cast<T*>(*variable);
    };
    info_.clearInstance = [variable] { *variable = nullptr; };
    return *this;
  }

  // The class's statics other than its instance go back to their launch values through `reset`.
  TypeBuilder& Reset(void (*reset)()) {
    info_.reset = reset;
    return *this;
  }

  template <class R, class C, class... A>
  TypeBuilder& Op(const std::string& name, R (C::*op)(A...)) {
    info_.operations[name] = [op](void* self, const std::vector<Arg>& args) -> std::string {
      return Invoke(
          args, [&](auto&&... v) { (static_cast<T*>(self)->*op)(v...); }, std::index_sequence_for<A...>{},
          static_cast<std::tuple<std::decay_t<A>...>*>(nullptr));
    };
    return *this;
  }

  template <class R, class... A>
  TypeBuilder& StaticOp(const std::string& name, R (*op)(A...)) {
    info_.staticOperations[name] = [op](void*, const std::vector<Arg>& args) -> std::string {
      return Invoke(
          args, [&](auto&&... v) { op(v...); }, std::index_sequence_for<A...>{},
          static_cast<std::tuple<std::decay_t<A>...>*>(nullptr));
    };
    return *this;
  }

 private:
  template <class F, size_t... I, class... A>
  static std::string Invoke(const std::vector<Arg>& args, F&& call, std::index_sequence<I...>,
                            std::tuple<A...>*) {
    if (args.size() != sizeof...(A))
      return "takes " + std::to_string(sizeof...(A)) + " argument(s), got " + std::to_string(args.size());
    std::tuple<A...> values;
    std::string error;
    [[maybe_unused]] auto convert = [&](auto index) {
      constexpr size_t k = decltype(index)::value;
      if (!error.empty()) return;
      std::string e = FromArg(args[k], std::get<k>(values));
      if (!e.empty()) error = "argument " + std::to_string(k + 1) + ": " + e;
    };
    (convert(std::integral_constant<size_t, I>{}), ...);
    if (!error.empty()) return error;
    call(std::get<I>(values)...);
    return {};
  }

  TypeInfo& info_;
};

#define REGISTER_TYPE_CAT2(a, b) a##b
#define REGISTER_TYPE_CAT(a, b) REGISTER_TYPE_CAT2(a, b)
// Registers a class under its own name; the block that follows receives `type`, a TypeBuilder<Class>.
#define REGISTER_TYPE(Class)                                                      \
  static void REGISTER_TYPE_CAT(RegisterType_, Class)(TypeBuilder<Class> & type); \
  [[maybe_unused]] static const bool REGISTER_TYPE_CAT(registered_, Class) = [] { \
    TypeBuilder<Class> builder(#Class);                                           \
    REGISTER_TYPE_CAT(RegisterType_, Class)(builder);                             \
    return true;                                                                  \
  }();                                                                            \
  static void REGISTER_TYPE_CAT(RegisterType_, Class)(TypeBuilder<Class> & type)
