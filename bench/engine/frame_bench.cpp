// The cost of one engine frame in a scene of 2,000 objects of which 100 carry a component that updates
// every frame (the rest only have their transforms): what the engine spends walking a scene of the game's
// size.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/log/log.h"

namespace {

// Turns its object a little each frame, as the game's spinning and bobbing decorations do.
class Spinner : public Component {
 public:
  void Update() override {
    phase += Time::DeltaTime();
    GetTransform()->localPosition.y = std::sin(phase);
    GetTransform()->Rotate({0, 30 * Time::DeltaTime(), 0});
  }
  float phase = 0;
};

void BuildScene() {
  // One root, 20 panels and their items: 2,000 objects in all, every 20th of them spinning.
  std::vector<GameObject*> all{GameObject::Create("Root")};
  for (int p = 0; p < 20; ++p) {
    GameObject* panel = GameObject::Create("Panel" + std::to_string(p), all.front());
    all.push_back(panel);
    for (int i = 0; i < 99 && all.size() < 2000; ++i)
      all.push_back(GameObject::Create("Item" + std::to_string(i), panel));
  }
  for (size_t i = 0; i < all.size(); i += 20) all[i]->AddComponent<Spinner>();
}

void BM_EngineStep(benchmark::State& state) {
  Log::SetEcho(false);
  Engine::Reset();
  Engine::Get().SetScenes({{"bench", BuildScene}});
  Engine::Get().LoadSceneNow(0);
  Engine::Get().Step(1.0f / 60);  // Start of every spinner
  const size_t objects = Engine::Get().ObjectCount();
  const size_t updaters = Engine::Get().FindComponents(typeid(Spinner)).size();
  if (objects != 2000 || updaters != 100) {
    state.SkipWithError("the scene is not 2,000 objects with 100 updating components");
    return;
  }
  for (auto _ : state) Engine::Get().Step(1.0f / 60);
  state.counters["objects"] = static_cast<double>(objects);
  state.counters["updaters"] = static_cast<double>(updaters);
  Engine::Reset();
}
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMicrosecond);

}  // namespace
