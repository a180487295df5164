// The engine: owns the scene tree, runs the lifecycle hooks, routines and delayed calls in a fixed frame
// order, defers destroys and loads scenes. One instance per run, on the main thread.
//
// Frame order (Step), the same in every kind of run:
//   the backend's events -> input -> event system -> service pumps (web, audio, the device's clock) and the
//   work queued for the main thread -> FixedUpdate steps -> Start of components that have not run -> due
//   delayed calls -> Update -> routines waiting on time or a frame -> animation and the IK pass ->
//   LateUpdate -> deferred destroys and scene load -> the backend's render -> end-of-frame routines ->
//   preference store commit (last, so what end-of-frame routines save is durable with the frame too).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/frame_backend.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"

// One scene of the game: a name and the code that assembles its objects.
struct SceneDef {
  std::string name;
  std::function<void()> build;
};

class Engine {
 public:
  // The engine of this run; created on first use.
  static Engine& Get();
  // Destroys every object and starts a fresh engine (tests: a fresh launch).
  static void Reset();

  // The game's scenes in build order.
  void SetScenes(std::vector<SceneDef> scenes) { scenes_ = std::move(scenes); }
  const std::vector<SceneDef>& Scenes() const { return scenes_; }
  int SceneIndex(const std::string& name) const;
  int ActiveScene() const { return activeScene_; }
  // Replaces the loaded scene at once: objects that survive loads stay, the rest is destroyed, the new
  // scene is built and activated (Awake / OnEnable of everything shown; Start waits for the next step).
  bool LoadSceneNow(int index);
  // Asks for a scene load at the end of the current frame.
  void LoadScene(int index) { pendingScene_ = index; }

  // The backend whose events and drawing the frame includes (not owned); nullptr: none (tests of the
  // engine alone). Kept across Reset(): the backend belongs to the run, not to one engine.
  static void SetBackend(FrameBackend* backend) { backend_ = backend; }
  static FrameBackend* Backend() { return backend_; }
  // Runs one frame of `deltaSeconds` real time.
  void Step(float deltaSeconds);

  // Builds objects without running their hooks, then activates them all at once, as a scene load does
  // (used by prefab copies so fields can be set before Awake).
  GameObject* Instantiate(const std::function<GameObject*(GameObject* parent)>& build, GameObject* parent);

  // Destroys at the end of the frame (the object stays usable until then).
  void Destroy(GameObject* obj);
  // Destroys now: hooks run at once and references read as absent; memory is released at the frame's end.
  void DestroyImmediate(GameObject* obj);
  void DontDestroyOnLoad(GameObject* obj);
  // Whether a root object is in the set that survives scene loads.
  bool IsPersistent(const GameObject* root) const;

  // Every live component of exactly this type, in tree order (shown or hidden).
  std::vector<Component*> FindComponents(std::type_index type) const;
  // Root objects of the loaded scene, then those that survive loads.
  std::vector<GameObject*> Roots() const;
  GameObject* FindRoot(std::string_view name) const;
  // Changes whenever a root object is added or removed (scene loads included), so a renderer can keep its
  // own copy of the root list and take it again only then.
  uint64_t RootsVersion() const { return rootsVersion_; }

  // Called by the backend's log-viewer and the driver: the number of live objects.
  size_t ObjectCount() const;

  // Internal, used by GameObject and Component.
  GameObject* NewObject(std::string name, GameObject* parent);
  void OnComponentAttached(Component* c);
  void OnActiveChanged(GameObject* obj, bool wasActive);
  void OnComponentEnabledChanged(Component* c);
  void AdoptRoot(std::unique_ptr<GameObject> obj);
  std::unique_ptr<GameObject> Detach(GameObject* obj);
  RoutineHandle StartRoutine(Component* owner, Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopRoutines(Component* owner);
  void ScheduleInvoke(Component* owner, std::string key, std::function<void()> fn, double seconds,
                      double repeat);
  void CancelInvoke(Component* owner, const std::string* key);
  bool IsInvoking(const Component* owner, const std::string& key) const;
  RoutineState* CurrentRoutine() const { return currentRoutine_; }
  bool Building() const { return buildDepth_ > 0; }

  // Runs a hook, turning a missing reference or any other exception into a log line.
  template <class F>
  static void Guard(const Component* c, const char* hook, F&& fn) {
    try {
      fn();
    } catch (const std::exception& e) {
      LogHookFailure(c, hook, e.what());
    }
  }
  static void LogHookFailure(const Component* c, const char* hook, const char* what);

 private:
  Engine() = default;
  ~Engine();

  struct Invocation {
    Component* owner;
    std::shared_ptr<LifeToken> ownerToken;
    std::string key;
    std::function<void()> fn;
    double due;
    double repeat;
    bool cancelled = false;
  };

  void Activate(GameObject* obj);      // hidden -> shown walk
  void Deactivate(GameObject* obj);    // shown -> hidden walk
  void EnableComponent(Component* c);  // Awake if needed, then OnEnable
  void DisableComponent(Component* c);
  void KillTree(GameObject* obj);  // OnDisable / OnDestroy, tokens cleared
  void KillComponent(Component* c);
  void FlushDestroys();
  void RunStarts();
  void RunInvokes();
  void RunRoutines(bool endOfFrame);
  void Resume(const std::shared_ptr<RoutineState>& s);
  void CompactLists();
  void ActivateBuilt(GameObject* root);
  void ForEachComponentInOrder(const std::function<void(Component*)>& fn) const;

  std::vector<SceneDef> scenes_;
  int activeScene_ = -1;
  int pendingScene_ = -1;
  static inline FrameBackend* backend_ = nullptr;

  std::vector<std::unique_ptr<GameObject>> sceneRoots_;
  std::vector<std::unique_ptr<GameObject>> persistentRoots_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;  // destroyed at once, freed at the frame's end
  std::vector<GameObject*> destroyQueue_;

  std::vector<Component*> startQueue_;
  std::vector<Component*> updates_, lateUpdates_, fixedUpdates_;
  bool listsDirty_ = false;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  std::vector<Invocation> invokes_;
  RoutineState* currentRoutine_ = nullptr;
  int buildDepth_ = 0;
  // Kept across Reset() so a copy taken from an earlier engine never matches by chance.
  static inline uint64_t rootsVersion_ = 0;
  double fixedAccumulator_ = 0;
};

// Shorthands used by game code.
inline void Destroy(GameObject* obj) {
  Engine::Get().Destroy(obj);
}
inline void DontDestroyOnLoad(GameObject* obj) {
  Engine::Get().DontDestroyOnLoad(obj);
}
