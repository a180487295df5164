// The dress-up scene's advertising: the two network adapters on the ad object next to the facade (the
// start-up switches that object on once the configuration is stored), and the overlay on which the
// simulated networks draw their adverts, on a canvas above every screen of the game. While a full-screen
// advert is up the music holds. Runs after the front-end section, which creates the ad object
// (parts.frontEnd.adObject).
#pragma once

#include "scenes/scene_parts.h"

void BuildAdsSection(DressUpParts& parts);
