#include "wardrobe/item_art_keeper.h"

#include "art/doll_art_cache.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/engine/registry.h"
#include "wardrobe/art_stand_ins.h"

void ItemArtKeeper::OnEnable() {
  DollArtCache& art = DollArtCache::Shared();
  heldFrom_ = &art;
  art.HoldSoon(category, index);
  if (art.IsWaitingForArt(category, index)) ArtStandIns::ItemWaiting(this);
}

void ItemArtKeeper::OnDisable() {
  if (!heldFrom_) return;
  DollArtCache& art = *heldFrom_;
  heldFrom_ = nullptr;
  // Art still on the way is not kept for a show within the frame: nothing of it would be drawn, and the
  // job not begun yet is better not begun.
  if (!art.HasItemArt(category, index)) {
    art.LetGo(category, index);
    return;
  }
  // The cache outlives every scene, so the posted work is safe after this component is gone. It lets go in
  // the cache that was held, not in whichever one is the shared cache by the time the work runs (another
  // catalogue may be installed in between), which would leave this hold standing for good.
  MainThreadQueue::Post([&art, category = category, index = index] { art.LetGo(category, index); });
}

REGISTER_TYPE(ItemArtKeeper) {
  type.Field("index", &ItemArtKeeper::index);
}
