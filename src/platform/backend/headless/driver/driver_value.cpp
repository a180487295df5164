/*
 * Turns registry values into the text a script sees and compares that text with what the script
 * wrote. FormatNode picks the form by the node's kind and marks integers and reals as numeric, and
 * ValueEquals uses that mark to choose between comparing numbers and comparing characters.
 */
#include "platform/backend/headless/driver/driver_value.h"

#include <charconv>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/type_name.h"

namespace {

std::string ShortestFloat(float v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, end);
}

std::string ShortestDouble(double v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, end);
}

}  // namespace

std::string FormatReal(double value) {
  // The range check comes first because casting a double beyond float's range is undefined. A
  // value that survives the trip through float prints in float form: 0.1f widened to double would
  // otherwise print as 0.10000000149011612.
  if (std::isfinite(value) && std::fabs(value) <= 3.4e38 &&
      static_cast<double>(static_cast<float>(value)) == value)
    return ShortestFloat(static_cast<float>(value));
  return ShortestDouble(value);
}

DriverValue IntValue(int64_t value) {
  return DriverValue{std::to_string(value), true};
}

DriverValue TextValue(std::string text) {
  return DriverValue{std::move(text), false};
}

DriverValue FormatNode(const Node& n) {
  switch (n.kind) {
    case Node::Kind::Absent:
      return TextValue("<absent>");
    case Node::Kind::Bool:
      return TextValue(n.b ? "true" : "false");
    case Node::Kind::Int:
      return IntValue(n.i);
    case Node::Kind::Real:
      return DriverValue{FormatReal(n.d), true};
    case Node::Kind::Text:
      return TextValue(n.text);
    case Node::Kind::Color:
      return TextValue("(" + ShortestFloat(n.color.r) + ", " + ShortestFloat(n.color.g) + ", " +
                       ShortestFloat(n.color.b) + ", " + ShortestFloat(n.color.a) + ")");
    case Node::Kind::Vector: {
      std::string s = "(";
      for (int k = 0; k < n.vecSize; ++k) s += (k ? ", " : "") + ShortestFloat(n.vec[k]);
      return TextValue(s + ")");
    }
    case Node::Kind::Object:
    case Node::Kind::Component: {
      GameObject* obj = n.AsObject();
      // A component prints under its object's name; without an object both kinds read as absent.
      return TextValue(obj ? "<object " + obj->name + ">" : "<absent>");
    }
    case Node::Kind::List:
      return TextValue("<list of " + std::to_string(n.listSize ? n.listSize() : 0) + ">");
    case Node::Kind::Record: {
      const TypeInfo* t = Registry::Get().Find(n.recordType);
      return TextValue("<" + (t ? t->name : TypeName(n.recordType)) + ">");
    }
  }
  return TextValue("<absent>");
}

namespace {
// The whole text must be a number, so "1.5x", " 1" and "+1" fail and ValueEquals compares them as
// text.
bool ReadNumber(std::string_view s, double* out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
  return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}
}  // namespace

bool ValueEquals(const DriverValue& got, std::string_view wanted) {
  // The printed form is compared, not the stored one, so that a float field holding 0.1f equals "0.1".
  double g = 0, w = 0;
  if (got.numeric && ReadNumber(got.text, &g) && ReadNumber(wanted, &w)) return g == w;
  return got.text == wanted;
}
