/*
 * Answers permission requests on the desktop with a grant for each name, and forwards the static
 * Permissions calls to the installed service.
 */
#include "platform/services/permissions.h"

#include <utility>

#include "platform/engine/main_thread_queue.h"
#include "platform/services/services.h"

void DesktopPermissions::Request(const std::vector<std::string>& names,
                                 std::function<void(const std::vector<PermissionAnswer>&)> answered) {
  // Calling an empty function would throw when the queue ran it.
  if (!answered) return;
  std::vector<PermissionAnswer> answers;
  // The answers hold copies of the names, so the caller's list may be gone by the time they are
  // delivered.
  for (const std::string& name : names) answers.push_back({name, true});
  // A phone answers after the player chose; the game never hears back inside its own request.
  MainThreadQueue::Post(
      [answers = std::move(answers), answered = std::move(answered)] { answered(answers); });
}

bool Permissions::IsGranted(const std::string& name) {
  return Services::Get<PermissionService>().IsGranted(name);
}

void Permissions::Request(const std::vector<std::string>& names,
                          std::function<void(const std::vector<PermissionAnswer>&)> answered) {
  Services::Get<PermissionService>().Request(names, std::move(answered));
}

void Permissions::Install(PermissionService* service) {
  Services::Install(service);
}
