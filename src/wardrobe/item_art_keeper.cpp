#include "wardrobe/item_art_keeper.h"

#include "art/doll_art_cache.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/engine/registry.h"

void ItemArtKeeper::OnEnable() {
  DollArtCache::Shared().Hold(category, index);
}

void ItemArtKeeper::OnDisable() {
  // The cache outlives every scene, so the posted work is safe after this component is gone.
  MainThreadQueue::Post(
      [category = category, index = index] { DollArtCache::Shared().LetGo(category, index); });
}

REGISTER_TYPE(ItemArtKeeper) {
  type.Field("index", &ItemArtKeeper::index);
}
