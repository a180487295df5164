// Shared by the two SDK surfaces: a surface's events reach it through a sink that holds it weakly, so an
// advert whose surface is gone sends nothing, and a surface dropped by its own handler is not destroyed
// under the running handler.
#pragma once

#include <memory>
#include <string>

#include "platform/services/ads/sim_ad.h"

template <class Surface>
SimAd::Sink SurfaceSink(const std::shared_ptr<Surface>& surface) {
  std::weak_ptr<Surface> weak = surface;
  return [weak](AdEvent event, const std::string& message) {
    if (std::shared_ptr<Surface> s = weak.lock()) s->Handle(event, message);
  };
}

// Calls a copy of `handler` (the handler may replace itself or drop its surface while it runs).
template <class F, class... A>
void CallHandler(const F& handler, A&&... args) {
  F copy = handler;
  if (copy) copy(std::forward<A>(args)...);
}
