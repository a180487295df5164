/*
 * Passes the item's own enabling and disabling on to a mesh that hangs elsewhere and would not
 * follow by itself.
 */
#include "wardrobe/accessory_mount.h"

#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"

void AccessoryMount::OnEnable() {
  if (GameObject* mesh = mountedMesh.get()) mesh->SetActive(true);
}

void AccessoryMount::OnDisable() {
  if (GameObject* mesh = mountedMesh.get()) mesh->SetActive(false);
}

REGISTER_TYPE(AccessoryMount) {
  type.Field("mountedMesh", &AccessoryMount::mountedMesh);
}
