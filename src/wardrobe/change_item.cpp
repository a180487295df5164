/*
 * Records the holder's children once, then switches between them by index. Everything is hidden
 * before the chosen item is shown, so choosing the item already on display hides it and shows it
 * again.
 */
#include "wardrobe/change_item.h"

#include "platform/engine/registry.h"

void ChangeItem::Awake() {
  GameObject* holder = GetGameObject();
  ItemList.assign(static_cast<size_t>(holder->ChildCount()), nullptr);
  for (int i = 0; i < holder->ChildCount(); ++i) ItemList[static_cast<size_t>(i)] = holder->Child(i);
}

void ChangeItem::Change(int32_t Index) {
  for (auto& item : ItemList)
    if (GameObject* o = item.get()) o->SetActive(false);
  if (Index >= 0 && static_cast<size_t>(Index) < ItemList.size())
    if (GameObject* o = ItemList[static_cast<size_t>(Index)].get()) o->SetActive(true);
}

REGISTER_TYPE(ChangeItem) {
  type.Field("ItemList", &ChangeItem::ItemList);
  type.Op("Change", &ChangeItem::Change);
}
