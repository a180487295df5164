/*
 * Swaps the splash panel for the doll-selection panel and registers the panels and operations by
 * name. PlayButtton needs both panel references set.
 */
#include "wardrobe/doll_selection.h"

#include "platform/engine/registry.h"

void DollSelection::PlayButtton() {
  splashpanel->SetActive(false);
  DollSelectPenal->SetActive(true);
}

REGISTER_TYPE(DollSelection) {
  type.Reset(&DollSelection::ResetToLaunchValues);
  type.Instance("Instance", &DollSelection::Instance);
  type.Field("splashpanel", &DollSelection::splashpanel);
  type.Field("DollSelectPenal", &DollSelection::DollSelectPenal);
  type.Op("PlayButtton", &DollSelection::PlayButtton);
  type.Op("dollSelecion", &DollSelection::dollSelecion);
}
