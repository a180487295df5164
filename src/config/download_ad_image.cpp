/*
 * Fetches one button's picture in a coroutine begun by Start and hands it to AdsImg as a sprite;
 * the routine is suspended while the download runs.
 */
#include "config/download_ad_image.h"

#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/log/log.h"
#include "platform/ui/sprite.h"
#include "platform/web/web.h"

void DownloadAdImage::Start() {
  StartGetSprite();
}

Routine DownloadAdImage::GetSprite() {
  // An address of five characters ends here; one of six is requested.
  if (ImageUrl.size() <= kPlaceholderLength) co_return;
  PendingPtr<PictureResult> download = Web::Current().GetPicture(ImageUrl);
  co_await Until(download);
  const PictureResult& result = download->Result();
  // The image may have gone during the wait, so the reference is tested after it.
  if (!AdsImg) co_return;
  // Switched on before the result is judged, so a failed download still leaves a visible button.
  AdsImg->GetGameObject()->SetActive(true);
  AdsImg->SetEnabled(true);
  if (!result.ok || !result.picture) {
    // The button keeps its template picture; the reason only matters to whoever reads the log.
    Log::Write("More-games picture " + ImageUrl + " not shown: " + result.error);
    co_return;
  }
  SpritePtr sprite = MakeSprite(EventName.empty() ? ImageUrl : EventName, result.picture->width,
                                result.picture->height, result.picture);
  sprite->pivot = {0.5f, 0.5f};
  sprite->pixelsPerUnit = 100;
  AdsImg->sprite = sprite;
}

REGISTER_TYPE(DownloadAdImage) {
  type.Field("ImageUrl", &DownloadAdImage::ImageUrl);
  type.Field("AdsImg", &DownloadAdImage::AdsImg);
  type.Field("index", &DownloadAdImage::index);
  type.Field("EventName", &DownloadAdImage::EventName);
  type.Op("GetSprite", &DownloadAdImage::StartGetSprite);
  type.Op("CallApi", &DownloadAdImage::CallApi);
}
