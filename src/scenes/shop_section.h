// The item shop on the play panel: the ten category shops, each painting the price tags the drawer put
// over its items and answering that category's item buttons; the purchase popup (one container, dimming
// the screen, with one popup per category holding its four panels: coin, diamond, coin short, diamond
// short); the capture control; the shop's no-internet notice; and the tool bar's records of the popups.
// Runs after the doll, drawer, front-end and game-loop sections (the tool bar takes the popups' records) and
// returns what it built (the scene keeps it in parts.shop).
#pragma once

#include "scenes/game_loop_section.h"
#include "scenes/scene_parts.h"

ShopParts BuildShopSection(DressUpParts& parts, const GameLoopParts& loop);
