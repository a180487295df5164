// The picture of one promotion button: downloaded by the button itself when it first runs, then shown.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/ui/image.h"

class DownloadAdImage : public Component {
 public:
  // Addresses of this length or shorter are placeholders: the button keeps its template picture.
  static constexpr size_t kPlaceholderLength = 5;

  std::string ImageUrl;
  Ref<Image> AdsImg;      // receives the picture; switched on when the download has finished
  int32_t index = 0;      // position of the entry in the list (carried)
  std::string EventName;  // the entry's event name (carried)

  // The download: skips placeholder addresses, waits for the picture, switches AdsImg on and gives it a
  // sprite made from the whole picture (pivot at the centre, 100 pixels per unit) when one arrived.
  Routine GetSprite();
  // Does nothing.
  void CallApi() {}

  // Starts GetSprite (the form controls and scripts call by name).
  void StartGetSprite() { StartCoroutine(GetSprite()); }

  void Start() override;
};
