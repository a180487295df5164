// The item shop on the play panel: the ten category shops, each painting the price tags the drawer put
// over its items and answering that category's item buttons; the purchase popup (one container, dimming
// the screen, with one popup per category holding its four panels: coin, diamond, coin short, diamond
// short); the capture control; the shop's no-internet notice; and the tool bar's records of the popups.
// Runs after the doll, drawer and front-end sections.
#pragma once

#include "scenes/scene_parts.h"

void BuildShopSection(DressUpParts& parts);
