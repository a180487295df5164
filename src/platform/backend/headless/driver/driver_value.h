// How the driver prints values and compares them with what a script expects: integers in decimal, reals in
// their shortest exact form, true/false, texts as they are, colours (r, g, b, a), vectors (x, y[, z[, w]]),
// <absent> for a missing reference and <object NAME> for an object (or a component, which stands for it).
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/registry.h"

struct DriverValue {
  std::string text;      // the printed form
  bool numeric = false;  // an integer or real, compared as a number
};

// The printed form of a registry value.
DriverValue FormatNode(const Node& node);
// A real in its shortest form; a value that is exactly a float (most engine fields) in the float's
// shortest form, so 0.1f prints as 0.1.
std::string FormatReal(double value);
DriverValue IntValue(int64_t value);
DriverValue TextValue(std::string text);
// Whether `got` equals what the script wrote: as numbers when `got` is numeric and `wanted` reads as a
// number (so 1 == 1.0), else as texts.
bool ValueEquals(const DriverValue& got, std::string_view wanted);
