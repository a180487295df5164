// The expressions of `get`, `set`, `expect`, `tap` and `drag`: a path from a registered class to a value.
//
//   PlayerData.CurrentCatIndex        a static field of the class, else a field of its live instance
//   PairManager.pairDatas[0].PairList[3]   fields and list elements
//   ShopManager/4/0  ShopManager/Star  children of the instance's object by position or name
//   /Canvas/Panel                     (a leading slash starts at the scene's root objects instead)
//   .../Star.shown .text .fill .sprite .color .value .enabled .count   what an object shows
//   .../Star.Image.color              a component of an object, by its class name
//
// A name after a dot is a field of the current component or record when its class registers one; the
// object values apply otherwise (a component stands for its object). A child name with spaces or dots is
// quoted: Panel/"Item (1)".
#pragma once

#include <string_view>

#include "platform/engine/registry.h"

// The value `expression` names, with an `assign` for what a script may set. Throws DriverError when a
// class, field or child does not exist or a reference on the way is absent.
Node EvaluateExpression(std::string_view expression);
