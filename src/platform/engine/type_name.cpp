/*
 * Turns a type's mangled ABI name into its last name component.
 */
#include "platform/engine/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string TypeName(std::type_index type) {
  int status = 0;
  // The demangler returns a malloc'd buffer, so std::free must release it.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                              std::free);
  std::string s = status == 0 && name ? name.get() : type.name();
  auto colon = s.rfind("::");
  return colon == std::string::npos ? s : s.substr(colon + 2);
}
