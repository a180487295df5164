// Readable class names for log lines, the registry and the inspector.
#pragma once

#include <string>
#include <typeindex>

// The unqualified, demangled name of a type ("CoinManager").
std::string TypeName(std::type_index type);
