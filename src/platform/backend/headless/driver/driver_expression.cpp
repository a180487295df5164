/*
 * Walks a path such as PairManager.pairDatas[0] from left to right, keeping one current node. Run
 * starts at the scene's roots after a leading slash, else at a class's static field or live
 * instance; then each '.', '[' or '/' hands the current node to Field, Element or Child, which
 * returns the next one. These methods share expr_ and the cursor pos_, and cut the prefix of their
 * error messages from the part already consumed. A step that cannot be taken throws DriverError.
 * Object values that can be set carry an assign closure, which writes to the live object or
 * component and returns an error text, empty on success.
 */
#include "platform/backend/headless/driver/driver_expression.h"

#include <charconv>
#include <string>

#include "platform/backend/headless/driver/driver_command.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/text.h"

namespace {

// A name ends at the first character outside this set, which is how Name stops at the '.', '[' or
// '/' of the next step.
bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// True only when the whole text is one unsigned number: from_chars takes no sign or space here,
// and the end check refuses leftovers. So 3 passes, while -1, 3a and a number too large for size_t
// fail.
bool ReadIndex(std::string_view s, size_t* out) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
  return ec == std::errc() && end == s.data() + s.size();
}

// A null object gives the default Absent node, not an Object node holding null.
Node ObjectNode(GameObject* obj) {
  Node n;
  if (!obj) return n;
  n.kind = Node::Kind::Object;
  n.object = obj;
  return n;
}

Node BoolNode(bool v) {
  Node n;
  n.kind = Node::Kind::Bool;
  n.b = v;
  return n;
}

Node RealNode(double v) {
  Node n;
  n.kind = Node::Kind::Real;
  n.d = v;
  return n;
}

// d carries the same number as a double, rounded where a double cannot hold it; i stays exact.
Node IntNode(int64_t v) {
  Node n;
  n.kind = Node::Kind::Int;
  n.i = v;
  n.d = static_cast<double>(v);
  return n;
}

// Only a Bool is taken, so an Int 1 is refused. The result is the error text, empty on success,
// and out is written only then.
std::string AssignFlag(const Arg& a, bool* out) {
  if (a.kind != Arg::Kind::Bool) return "expected true or false, got " + a.ToString();
  *out = a.b;
  return {};
}

// An Int is widened, so 1 and 1.0 assign the same value. On error out keeps what it had.
std::string AssignNumber(const Arg& a, double* out) {
  if (a.kind != Arg::Kind::Int && a.kind != Arg::Kind::Real) return "expected a number, got " + a.ToString();
  *out = a.kind == Arg::Kind::Int ? static_cast<double>(a.i) : a.d;
  return {};
}

// Throws instead of returning null, so callers use the result unchecked; obj itself must not be
// null.
template <class T>
T* Need(GameObject* obj, const char* what) {
  T* c = obj->GetComponent<T>();
  if (!c) throw DriverError("'" + obj->name + "' has no " + what);
  return c;
}

// The values every object shows; nullopt-like Absent kind with found=false when `name` is none of them.
Node ObjectValue(GameObject* obj, std::string_view name, bool* found) {
  *found = true;
  if (name == "shown") {
    Node n = BoolNode(obj->IsActiveSelf());
    n.assign = [obj](const Arg& a) {
      bool v = false;
      auto e = AssignFlag(a, &v);
      // SetActive runs only once the argument has passed, so a refused value leaves the object as
      // it was.
      if (e.empty()) obj->SetActive(v);
      return e;
    };
    return n;
  }
  if (name == "text") {
    Text* t = obj->GetComponent<Text>();
    // A Text on the object itself wins; otherwise one below it serves, even a hidden one, so a
    // button's path can show its label.
    if (!t) t = obj->GetComponentInChildren<Text>(/*includeHidden=*/true);
    if (!t) throw DriverError("'" + obj->name + "' has no Text on it or below it");
    Node n;
    n.kind = Node::Kind::Text;
    n.text = t->text;
    Ref<Text> ref(t);
    n.assign = [ref](const Arg& a) {
      // Every kind of argument is accepted: text goes in as it is, anything else in its ToString
      // form.
      ref->text = a.kind == Arg::Kind::Text ? a.s : a.ToString();
      return std::string();
    };
    return n;
  }
  if (name == "fill") {
    Image* img = Need<Image>(obj, "Image");
    Node n = RealNode(img->FillAmount());
    n.assign = [img](const Arg& a) {
      double v = 0;
      auto e = AssignNumber(a, &v);
      if (e.empty()) img->SetFillAmount(static_cast<float>(v));
      return e;
    };
    return n;
  }
  if (name == "sprite") {
    Image* img = Need<Image>(obj, "Image");
    Node n;
    // Without a sprite the node stays Absent and prints as <absent>. No assign is set, so the
    // sprite can only be read.
    if (img->sprite) {
      n.kind = Node::Kind::Text;
      n.text = img->sprite->name;
    }
    return n;
  }
  if (name == "color") {
    Node n;
    n.kind = Node::Kind::Color;
    // The Image's colour wins when the object has both an Image and a Text.
    if (Image* img = obj->GetComponent<Image>())
      n.color = img->color;
    else if (Text* t = obj->GetComponent<Text>())
      n.color = t->color;
    else
      throw DriverError("'" + obj->name + "' has no Image or Text");
    return n;
  }
  if (name == "value") {
    Scrollbar* bar = Need<Scrollbar>(obj, "Scrollbar");
    Node n = RealNode(bar->Value());
    n.assign = [bar](const Arg& a) {
      double v = 0;
      auto e = AssignNumber(a, &v);
      if (e.empty()) bar->SetValue(static_cast<float>(v));
      return e;
    };
    return n;
  }
  if (name == "enabled") {
    Button* button = Need<Button>(obj, "Button");
    Node n = BoolNode(button->interactable);
    n.assign = [button](const Arg& a) { return AssignFlag(a, &button->interactable); };
    return n;
  }
  if (name == "count") return IntNode(obj->ChildCount());
  *found = false;
  return {};
}

// The component of `obj` that is of the registered class `name` (or derived from it), or nullptr.
Component* ComponentByClass(GameObject* obj, std::string_view name) {
  const TypeInfo* t = Registry::Get().Find(name);
  // A name that is not a registered component class gives nullptr, which Field turns into its "has
  // no field" error.
  if (!t || !t->isComponent || !t->fromComponent) return nullptr;
  // The first live match in component order is returned, so a second component of the same class
  // cannot be reached by that name.
  for (auto& c : obj->Components())
    if (c->IsAlive() && t->fromComponent(c.get())) return c.get();
  return nullptr;
}

// Serves one expression in one pass. It holds only a view, so the expression's characters must
// outlive it.
class Evaluator {
 public:
  explicit Evaluator(std::string_view expr) : expr_(expr) {}

  Node Run() {
    if (expr_.empty()) throw DriverError("an expression is missing");
    // After a leading slash there is no start value: cur stays Absent, and atRoots makes the first
    // Child call search the scene's roots. pos_ is still on the slash, so the loop below handles
    // it.
    Node cur = expr_[0] == '/' ? Node{} : Start();
    bool atRoots = expr_[0] == '/';
    while (pos_ < expr_.size()) {
      char c = expr_[pos_];
      if (c == '.') {
        ++pos_;
        // Name runs before Field's body, so Field finds pos_ just past the name and relies on that
        // to cut its prefix.
        cur = Field(cur, Name());
      } else if (c == '[') {
        cur = Element(cur);
      } else if (c == '/') {
        ++pos_;
        cur = Child(cur, atRoots);
        atRoots = false;
      } else {
        throw DriverError("unexpected '" + std::string(1, c) + "' in " + std::string(expr_));
      }
    }
    if (atRoots) throw DriverError("'/' must be followed by a root object's name or position");
    return cur;
  }

 private:
  std::string Prefix() const { return std::string(expr_.substr(0, pos_)); }

  std::string Name() {
    size_t start = pos_;
    while (pos_ < expr_.size() && IsNameChar(expr_[pos_])) ++pos_;
    if (pos_ == start)
      throw DriverError("a name is missing after '" + std::string(expr_.substr(0, start)) + "'");
    return std::string(expr_.substr(start, pos_ - start));
  }

  // The class the expression starts at: a static field of it, or its live instance.
  Node Start() {
    std::string cls = Name();
    const TypeInfo* t = Registry::Get().Find(cls);
    if (!t) throw DriverError("unknown class " + cls);
    if (pos_ < expr_.size() && expr_[pos_] == '.') {
      size_t save = pos_;
      ++pos_;
      std::string field = Name();
      // Walks from the class up through its bases, so the nearest static of that name wins. A hit
      // returns before any live instance is looked for.
      for (const TypeInfo* k = t; k; k = k->Base()) {
        auto it = k->statics.find(field);
        if (it != k->statics.end()) return it->second(nullptr);
      }
      // Back to the dot, so that Run's loop reads the same name again, this time as a field of the
      // instance.
      pos_ = save;
    }
    std::string error;
    Node n = Registry::Get().ResolveInstance(*t, &error);
    if (n.kind == Node::Kind::Absent) throw DriverError(cls + ": " + error);
    return n;
  }

  GameObject* NeedObject(const Node& cur, const std::string& prefix, const char* what) {
    // Absent is reported apart from a wrong kind, so the message tells a missing reference from a
    // value that has no children.
    if (cur.kind == Node::Kind::Absent) throw DriverError(prefix + " is absent");
    GameObject* obj = cur.AsObject();
    if (!obj) throw DriverError(prefix + " is not an object, so it has no " + what);
    return obj;
  }

  Node Field(const Node& cur, const std::string& name) {
    // Drops the name and its dot: in A.b.c at c, pos_ is 5, and 5 - 1 - 1 = 3 leaves "A.b".
    std::string prefix = Prefix().substr(0, pos_ - name.size() - 1);
    if (cur.kind == Node::Kind::Absent) throw DriverError(prefix + " is absent");
    if (cur.kind == Node::Kind::Component || cur.kind == Node::Kind::Record) {
      bool found = false;
      Node n = Registry::Get().ReadField(cur, name, &found);
      if (found) return n;
    }
    if (cur.kind == Node::Kind::List && name == "count") return IntNode(static_cast<int64_t>(cur.listSize()));
    if (GameObject* obj = cur.AsObject()) {
      bool found = false;
      Node n = ObjectValue(obj, name, &found);
      // A known value whose component is missing has already thrown in ObjectValue, so found is
      // false only for names it does not know; those are tried as component classes.
      if (found) return n;
      Component* c = ComponentByClass(obj, name);
      if (c) {
        Node cn;
        cn.kind = Node::Kind::Component;
        cn.component = c;
        return cn;
      }
    }
    throw DriverError(prefix + " has no field " + name);
  }

  Node Element(const Node& cur) {
    // Taken while pos_ is still on the '[', so the messages below name the list without its index.
    std::string prefix = Prefix();
    size_t close = expr_.find(']', pos_);
    if (close == std::string_view::npos) throw DriverError("missing ']' in " + std::string(expr_));
    // The text between the brackets: for a[12], pos_ is 1 and close is 4, so the length is 4 - 1 -
    // 1 = 2.
    std::string_view digits = expr_.substr(pos_ + 1, close - pos_ - 1);
    size_t index = 0;
    if (!ReadIndex(digits, &index)) throw DriverError("bad list index [" + std::string(digits) + "]");
    pos_ = close + 1;
    if (cur.kind == Node::Kind::Absent) throw DriverError(prefix + " is absent");
    if (cur.kind != Node::Kind::List) throw DriverError(prefix + " is not a list");
    size_t size = cur.listSize();
    // Positions count from 0: a list of 4 ends at [3], and an empty list has no valid index.
    if (index >= size)
      throw DriverError(prefix + "[" + std::to_string(index) + "] is out of range (" + std::to_string(size) +
                        " elements)");
    return cur.listAt(index);
  }

  Node Child(const Node& cur, bool atRoots) {
    std::string prefix = Prefix().substr(0, pos_ - 1);
    size_t start = pos_;
    std::string raw;
    while (pos_ < expr_.size()) {
      char c = expr_[pos_];
      if (c == '"') {
        // A quoted part is skipped whole, so a '.', '/' or '[' inside it stays in the name. A
        // backslash takes the next character along, so an escaped quote does not close the part.
        size_t close = pos_ + 1;
        while (close < expr_.size() && expr_[close] != '"') close += expr_[close] == '\\' ? 2 : 1;
        // The step of 2 over an escape can pass the end, hence >= and not ==.
        if (close >= expr_.size()) throw DriverError("unterminated quote in " + std::string(expr_));
        pos_ = close + 1;
        continue;
      }
      if (c == '/' || c == '.' || c == '[') break;
      ++pos_;
    }
    std::string name, error;
    if (!UnquoteWord(expr_.substr(start, pos_ - start), &name, &error)) throw DriverError(error);
    if (name.empty()) throw DriverError("a child's name or position is missing after '" + prefix + "/'");
    // A leading quote turns off reading by position: Panel/"3" is the child named 3, while Panel/3
    // is the fourth child.
    const bool quoted = expr_[start] == '"';
    size_t index = 0;
    const bool byPosition = !quoted && ReadIndex(name, &index);

    if (atRoots) {
      auto roots = Engine::Get().Roots();
      if (byPosition) {
        if (index >= roots.size())
          throw DriverError("root object " + name + " is out of range (" + std::to_string(roots.size()) +
                            " roots)");
        return ObjectNode(roots[index]);
      }
      // Among roots of the same name the first one wins.
      for (GameObject* r : roots)
        if (r->name == name) return ObjectNode(r);
      throw DriverError("no root object '" + name + "'");
    }

    GameObject* obj = NeedObject(cur, prefix, "children");
    GameObject* child = nullptr;
    if (byPosition) {
      // The cap of 2^30 keeps the cast to int in range; without it 4294967296 could turn into 0
      // and pick the first child.
      child = obj->Child(static_cast<int>(std::min<size_t>(index, 1u << 30)));
      if (!child)
        throw DriverError("'" + obj->name + "' has no child " + name + " (" +
                          std::to_string(obj->ChildCount()) + " children)");
    } else {
      // Destroyed children can still be in the list and are passed over; the first remaining one
      // with the name wins.
      for (auto& ch : obj->Children())
        if (!ch->IsDestroyed() && ch->name == name) {
          child = ch.get();
          break;
        }
      if (!child) throw DriverError("'" + obj->name + "' has no child named '" + name + "'");
    }
    return ObjectNode(child);
  }

  std::string_view expr_;
  size_t pos_ = 0;
};

}  // namespace

Node EvaluateExpression(std::string_view expression) {
  return Evaluator(expression).Run();
}
