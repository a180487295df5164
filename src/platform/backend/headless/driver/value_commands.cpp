// call, get, set and expect: operations and values of the game reached through the registry.
#include <string>
#include <vector>

#include "platform/backend/headless/driver/driver_command.h"
#include "platform/backend/headless/driver/driver_expression.h"
#include "platform/backend/headless/driver/driver_query.h"
#include "platform/backend/headless/driver/driver_value.h"
#include "platform/backend/headless/driver/script_driver.h"

namespace {

// Walks from the class itself up its chain of bases, so an inherited operation counts; a null type
// has no operations.
bool HasOperation(const TypeInfo* t, const std::string& op) {
  for (; t; t = t->Base())
    if (t->operations.count(op)) return true;
  return false;
}

void Call(ScriptDriver&, const DriverLine& line) {
  static const char* kForm = "call CLASS.OPERATION [ARG ...]";
  RequireArgs(line, 1, SIZE_MAX, kForm);
  const DriverToken& target = line.args[0];
  const size_t dot = target.text.find('.');
  // Both sides of the dot must hold something: "Shop.Open" passes, while "Shop", ".Open" and
  // "Shop." get the usage line. The first dot splits, so anything after a second one stays in the
  // operation's name.
  if (target.quoted || dot == std::string::npos || dot == 0 || dot + 1 == target.text.size())
    throw DriverError(std::string("usage: ") + kForm);
  const std::string cls = target.text.substr(0, dot), op = target.text.substr(dot + 1);
  const TypeInfo* t = Registry::Get().Find(cls);
  if (!t) throw DriverError("unknown class " + cls);

  std::vector<Arg> args;
  for (size_t i = 1; i < line.args.size(); ++i) args.push_back(line.args[i].ToArg());

  std::string resolveError;
  Node self = Registry::Get().ResolveInstance(*t, &resolveError);
  // A static operation skips both checks below and can run with no live instance. Only the table
  // of the named class is looked at here, not those of its bases.
  const bool isStatic = t->staticOperations.count(op) > 0;
  if (!isStatic) {
    // The live instance may be of a class derived from `cls` that adds the operation.
    const TypeInfo* own = self.kind == Node::Kind::Absent ? t : Registry::Get().TypeOf(self);
    // Checked before the missing instance, so a misspelled operation is reported as such even
    // while no object of the class is live.
    if (!HasOperation(own ? own : t, op)) throw DriverError(cls + " has no operation " + op);
    if (self.kind == Node::Kind::Absent) throw DriverError(cls + "." + op + ": " + resolveError);
  }
  std::string error = Registry::Get().Call(*t, self, op, args);
  if (!error.empty()) throw DriverError(cls + "." + op + ": " + error);
}

void Get(ScriptDriver& d, const DriverLine& line) {
  RequireArgs(line, 1, 1, "get EXPR");
  // Evaluated before anything is printed: an expression that throws leaves no half-written line in
  // the output.
  const std::string value = FormatNode(EvaluateExpression(line.args[0].raw)).text;
  d.Out() << line.args[0].raw << " = " << value << "\n";
}

void Set(ScriptDriver&, const DriverLine& line) {
  RequireArgs(line, 2, 2, "set EXPR VALUE");
  const std::string& expr = line.args[0].raw;
  Node n = EvaluateExpression(expr);
  // The node carries its own setter; one without it can only be read.
  if (!n.assign) throw DriverError(expr + " cannot be set");
  // A text keeps what was written (1.50 stays "1.50"); everything else reads the word as a value.
  const DriverToken& value = line.args[1];
  Arg arg = n.kind == Node::Kind::Text ? Arg::Text(value.text) : value.ToArg();
  std::string error = n.assign(arg);
  if (!error.empty()) throw DriverError("set " + expr + ": " + error);
}

void Expect(ScriptDriver& d, const DriverLine& line) {
  static const char* kForm = "expect QUERY == VALUE  or  expect QUERY != VALUE";
  // Finds the first unquoted operator; a quoted "==" stays part of the query. In `expect A B ==
  // 5`, op is 2, the query is A B and the wanted value starts at argument 3.
  size_t op = 0;
  while (op < line.args.size() &&
         !(!line.args[op].quoted && (line.args[op].raw == "==" || line.args[op].raw == "!=")))
    ++op;
  if (op == 0 || op >= line.args.size() || op + 1 >= line.args.size())
    throw DriverError(std::string("usage: ") + kForm);
  const bool equal = line.args[op].raw == "==";
  std::vector<DriverToken> query(line.args.begin(), line.args.begin() + op);
  std::string described;
  DriverValue got = ReadQuery(d, query, &described);
  const std::string wanted = line.RestFrom(op + 1);
  // One test serves both operators. With `!= 5` and a value of 5, ValueEquals is true and equal is
  // false, so the line fails with "not 5" as wanted. This exception type ends the script with
  // status 1, where a DriverError gives 2.
  if (ValueEquals(got, wanted) != equal)
    throw DriverExpectFailure(described, got.text, (equal ? "" : "not ") + wanted);
}

}  // namespace

void RegisterValueCommands() {
  RegisterDriverCommand("call", Call);
  RegisterDriverCommand("get", Get);
  RegisterDriverCommand("set", Set);
  RegisterDriverCommand("expect", Expect);
}
