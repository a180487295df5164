#include "ads/submit_look_hook.h"

#include <utility>

#include "platform/engine/registry.h"

namespace {
SubmitLookHook& Installed() {
  static SubmitLookHook hook;
  return hook;
}
}  // namespace

void SubmitLookHook::FillStar(int32_t totalStar) const {
  // A copy: the routine it starts may install another hook.
  auto fill = fillStar;
  if (fill) fill(totalStar);
}

const SubmitLookHook& SubmitLookHook::Current() {
  return Installed();
}

void SubmitLookHook::Install(SubmitLookHook hook) {
  Installed() = std::move(hook);
}

void SubmitLookHook::ResetToLaunchValues() {
  Installed() = SubmitLookHook();
}

REGISTER_TYPE(SubmitLookHook) {
  type.Reset(&SubmitLookHook::ResetToLaunchValues);
}
