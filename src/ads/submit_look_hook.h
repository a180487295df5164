// The result panel as the ad adapters see it. The adapters start the panel's star fill after the close
// event their network names, when the panel's own object is switched on; ads never include the levels code,
// so the levels code hands the panel over through this hook when it builds the result panel:
//
//   SubmitLookHook::Install({panelObject, [panel](int32_t stars) { panel->StartFillStar(stars); }});
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

struct SubmitLookHook {
  // The result panel's own object.
  Ref<GameObject> panel;
  // Starts the panel's star-fill routine `FillStar` with the star count.
  std::function<void(int32_t totalStar)> fillStar;

  // The panel's object exists and is switched on.
  bool IsSwitchedOn() const { return panel && panel->IsActiveSelf(); }
  // Runs `fillStar` when there is one.
  void FillStar(int32_t totalStar) const;

  // The result panel of the loaded scene, as the levels code installed it (empty until then).
  static const SubmitLookHook& Current();
  static void Install(SubmitLookHook hook);
  // Back to empty (a fresh launch).
  static void ResetToLaunchValues();
};
