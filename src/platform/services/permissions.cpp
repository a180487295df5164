#include "platform/services/permissions.h"

namespace {
DesktopPermissions& Desktop() {
  static DesktopPermissions desktop;
  return desktop;
}
PermissionService* installed = nullptr;
PermissionService& Current() {
  return installed ? *installed : Desktop();
}
}  // namespace

void DesktopPermissions::Request(const std::vector<std::string>& names,
                                 std::function<void(const std::vector<PermissionAnswer>&)> answered) {
  std::vector<PermissionAnswer> answers;
  for (const std::string& name : names) answers.push_back({name, true});
  if (answered) answered(answers);
}

bool Permissions::IsGranted(const std::string& name) {
  return Current().IsGranted(name);
}

void Permissions::Request(const std::vector<std::string>& names,
                          std::function<void(const std::vector<PermissionAnswer>&)> answered) {
  Current().Request(names, std::move(answered));
}

void Permissions::Install(PermissionService* service) {
  installed = service;
}
