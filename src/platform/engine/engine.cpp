/*
 * Drives a tree of game objects through their lifecycle hooks and advances everything that depends
 * on time once per Step. The two root vectors own the tree, while the update lists, start queue
 * and destroy queue hold raw pointers into it. A destroyed object is therefore killed first
 * (hooks, flags), then unlinked into graveyard_, and freed by FlushDestroys once those lists are
 * purged. Objects made while buildDepth_ is above zero get no hooks until the outermost build
 * activates them. Hooks can call back into the engine, so loops around them walk copies or
 * indices, and state flags change before the hook runs.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/main_thread_queue.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/engine/type_name.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/animator.h"
#include "platform/services/services.h"
#include "platform/ui/event_system.h"

namespace {
// Slack for time comparisons, so that rounding in summed frame times doesn't push a due event into
// the next frame.
constexpr double kTimeEpsilon = 1e-6;
constexpr int kMaxFixedStepsPerFrame = 8;

// Copies the raw pointers so a hook may add, remove or reparent elements during the walk without
// invalidating the loop. The copy doesn't own anything, so it must not be kept past the point
// where the objects are freed.
template <class T>
std::vector<T*> Snapshot(const std::vector<std::unique_ptr<T>>& v) {
  std::vector<T*> out;
  out.reserve(v.size());
  for (auto& p : v) out.push_back(p.get());
  return out;
}
}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Instance

static Engine* gEngine = nullptr;

// The instance is released only by Reset(); without that call no engine destructor runs at exit.
Engine& Engine::Get() {
  if (!gEngine) gEngine = new Engine();
  return *gEngine;
}

void Engine::Reset() {
  if (gEngine) {
    Engine* e = gEngine;
    // Hooks of the objects being torn down may still reach Engine::Get(): keep it valid until the end.
    for (GameObject* r : e->Roots()) e->KillTree(r);
    // Killing the roots has already run the hooks of everything in the tree, so the pending
    // requests have nothing left to do.
    e->destroyQueue_.clear();
    e->FlushDestroys();
    gEngine = nullptr;
    delete e;
  }
  Time::Reset();
}

// Coroutine handles don't free their frames when they go away, so each frame still suspended is
// destroyed by hand.
Engine::~Engine() {
  // Free without hooks: Reset() runs them first when an orderly end is wanted.
  for (auto& s : routines_)
    if (s->handle) s->handle.destroy();
  routines_.clear();
}

void Engine::LogHookFailure(const Component* c, const char* hook, const char* what) {
  Log::Write(std::string(hook) + " of " + (c ? TypeName(c->Type()) : "?") + " on '" + (c ? c->Name() : "") +
             "' failed: " + what);
}

// ---------------------------------------------------------------------------------------------------------
// Objects and components

GameObject* Engine::NewObject(std::string name, GameObject* parent) {
  std::unique_ptr<GameObject> obj(new GameObject());
  GameObject* raw = obj.get();
  raw->name = std::move(name);
  raw->parent_ = parent;
  if (parent)
    parent->children_.push_back(std::move(obj));
  else
    AdoptRoot(std::move(obj));
  // Added only once the object is linked to its parent, because attaching a component checks
  // visibility up the parent chain. The transform is thus the first component of each object made
  // here.
  raw->AddComponent<Transform>();
  return raw;
}

// The caller must already have set parent_ to null. The version bump tells holders of a copied
// root list to take it again.
void Engine::AdoptRoot(std::unique_ptr<GameObject> obj) {
  sceneRoots_.push_back(std::move(obj));
  ++rootsVersion_;
}

// Hands ownership to the caller, or returns null if the object is in none of the vectors searched,
// as when it already lies in the graveyard. parent_ is left as it was, and SetParent overwrites it
// afterwards.
std::unique_ptr<GameObject> Engine::Detach(GameObject* obj) {
  auto take = [obj](std::vector<std::unique_ptr<GameObject>>& v) -> std::unique_ptr<GameObject> {
    for (auto it = v.begin(); it != v.end(); ++it)
      if (it->get() == obj) {
        std::unique_ptr<GameObject> out = std::move(*it);
        v.erase(it);
        return out;
      }
    return nullptr;
  };
  std::unique_ptr<GameObject> out;
  if (obj->parent_) return take(obj->parent_->children_);
  if (!(out = take(sceneRoots_))) out = take(persistentRoots_);
  if (out) ++rootsVersion_;
  return out;
}

void Engine::OnComponentAttached(Component* c) {
  // Nothing is lost by returning here: Activate enables the component later, when the build ends
  // or the object is shown.
  if (Building() || !c->gameObject_->IsActiveInHierarchy()) return;
  EnableComponent(c);
}

void Engine::OnComponentEnabledChanged(Component* c) {
  if (Building() || c->destroyed_ || !c->gameObject_->IsActiveInHierarchy()) return;
  if (c->enabled_)
    EnableComponent(c);
  else
    DisableComponent(c);
}

// wasActive has to be read before the change. When visibility is the same before and after, as in
// a move between two shown parents, neither branch runs and no hook fires.
void Engine::OnActiveChanged(GameObject* obj, bool wasActive) {
  if (Building() || obj->destroyed_) return;
  bool now = obj->IsActiveInHierarchy();
  if (!wasActive && now) Activate(obj);
  if (wasActive && !now) Deactivate(obj);
}

void Engine::EnableComponent(Component* c) {
  if (c->destroyed_) return;
  // This comes before the enabled_ test, so a disabled component on a shown object still gets its
  // Awake, once.
  if (!c->awoken_) {
    c->awoken_ = true;
    Guard(c, "Awake", [c] { c->Awake(); });
    // Awake may have destroyed the component or hidden its object, in which case OnEnable must not
    // follow.
    if (c->destroyed_ || !c->gameObject_->IsActiveInHierarchy()) return;
  }
  if (!c->enabled_ || c->enableCalled_) return;
  c->enableCalled_ = true;
  if (!c->inUpdateLists_) {
    c->inUpdateLists_ = true;
    if (c->hooks_.update) updates_.push_back(c);
    if (c->hooks_.lateUpdate) lateUpdates_.push_back(c);
    if (c->hooks_.fixedUpdate) fixedUpdates_.push_back(c);
  }
  // Start runs once per component. startQueued_ keeps a component that is disabled and enabled
  // again before RunStarts from being queued twice.
  if (!c->started_ && !c->startQueued_) {
    c->startQueued_ = true;
    startQueue_.push_back(c);
  }
  Guard(c, "OnEnable", [c] { c->OnEnable(); });
}

void Engine::DisableComponent(Component* c) {
  // Pairs the hooks: OnDisable runs only after an OnEnable that has not been answered yet.
  if (!c->enableCalled_) return;
  c->enableCalled_ = false;
  if (c->inUpdateLists_) {
    c->inUpdateLists_ = false;
    listsDirty_ = true;
  }
  Guard(c, "OnDisable", [c] { c->OnDisable(); });
}

void Engine::Activate(GameObject* obj) {
  if (obj->destroyed_ || !obj->IsActiveInHierarchy()) return;
  for (Component* c : Snapshot(obj->components_)) {
    // Checked again before each component, since the previous hook may have hidden or destroyed
    // the object.
    if (obj->destroyed_ || !obj->IsActiveInHierarchy()) return;
    EnableComponent(c);
  }
  for (GameObject* ch : Snapshot(obj->children_)) {
    if (obj->destroyed_ || !obj->IsActiveInHierarchy()) return;
    // A child hidden by its own flag is skipped with its whole subtree; its own SetActive(true)
    // will walk it later.
    if (ch->activeSelf_ && !ch->destroyed_) Activate(ch);
  }
}

void Engine::Deactivate(GameObject* obj) {
  if (obj->destroyed_) return;
  for (Component* c : Snapshot(obj->components_)) {
    // Routines end when their object is hidden, and showing it again doesn't restart them.
    // Switching off only the component's enabled flag leaves them running, and delayed calls
    // survive both.
    StopRoutines(c);
    DisableComponent(c);
  }
  for (GameObject* ch : Snapshot(obj->children_))
    if (ch->activeSelf_ && !ch->destroyed_) Deactivate(ch);
}

void Engine::ActivateBuilt(GameObject* root) {
  Activate(root);
}

GameObject* Engine::Instantiate(const std::function<GameObject*(GameObject* parent)>& build,
                                GameObject* parent) {
  // A counter rather than a flag, so builds can nest: an inner copy goes 1 -> 2 -> 1, Building()
  // stays true and activation is left to the outer build.
  ++buildDepth_;
  GameObject* obj = nullptr;
  try {
    obj = build(parent);
  } catch (const std::exception& e) {
    Log::Write(std::string("Building a copy failed: ") + e.what());
  }
  // Reached after a caught exception too; otherwise Building() would stay true and hold back later
  // hooks.
  --buildDepth_;
  if (obj && !Building()) ActivateBuilt(obj);
  return obj;
}

// ---------------------------------------------------------------------------------------------------------
// Destroying

void Engine::KillComponent(Component* c) {
  if (c->destroyed_) return;
  StopRoutines(c);
  DisableComponent(c);
  // A component that never had its Awake, for example on an object that was never shown, gets no
  // OnDestroy either.
  bool awake = c->awoken_;
  c->destroyed_ = true;
  c->MarkDestroyed();
  // A null key cancels every delayed call of this component.
  CancelInvoke(c, nullptr);
  if (c->inUpdateLists_) {
    c->inUpdateLists_ = false;
    listsDirty_ = true;
  }
  listsDirty_ = true;
  if (awake) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
}

// Runs the hooks and sets the flags for the whole subtree but frees nothing; callers unlink the
// object and FlushDestroys releases it. A second call on the same object does nothing.
void Engine::KillTree(GameObject* obj) {
  if (obj->destroyed_) return;
  // Everything below goes hidden first, then is destroyed.
  if (obj->IsActiveInHierarchy()) Deactivate(obj);
  obj->destroyed_ = true;
  obj->MarkDestroyed();
  for (Component* c : Snapshot(obj->components_)) KillComponent(c);
  for (GameObject* ch : Snapshot(obj->children_)) KillTree(ch);
}

void Engine::Destroy(GameObject* obj) {
  // Repeated requests for one object collapse into a single queue entry.
  if (!obj || obj->destroyed_ || obj->destroyQueued_) return;
  obj->destroyQueued_ = true;
  destroyQueue_.push_back(obj);
}

void Engine::DestroyImmediate(GameObject* obj) {
  if (!obj || obj->destroyed_) return;
  KillTree(obj);
  // Parked instead of freed, because callers further up the stack may still hold pointers to the
  // object or its components.
  if (auto owned = Detach(obj)) graveyard_.push_back(std::move(owned));
}

void Engine::FlushDestroys() {
  // OnDisable and OnDestroy hooks may queue more objects, so this repeats until a pass adds none.
  // Each pass works on a moved-out batch, which those additions can't disturb.
  while (!destroyQueue_.empty()) {
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (GameObject* o : objs) {
      // A parent destroyed earlier in this flush already took this object with it.
      bool alreadyGone = false;
      for (auto& g : graveyard_)
        if (g.get() == o) alreadyGone = true;
      if (alreadyGone) continue;
      // For a child of an object killed earlier, KillTree returns at once and Detach moves the
      // child out of its dead parent into the graveyard.
      KillTree(o);
      if (auto owned = Detach(o)) graveyard_.push_back(std::move(owned));
    }
  }
  if (graveyard_.empty()) return;
  // Must come before graveyard_.clear(): these lists hold raw pointers, and the purge reads flags
  // from the components about to be freed.
  CompactLists();
  std::erase_if(startQueue_, [](Component* c) { return c->destroyed_; });
  graveyard_.clear();
}

// Erasing shifts the elements that Step's index loops rely on, so this belongs after those loops,
// not inside a hook.
void Engine::CompactLists() {
  auto gone = [](Component* c) { return !c->inUpdateLists_ || c->destroyed_; };
  std::erase_if(updates_, gone);
  std::erase_if(lateUpdates_, gone);
  std::erase_if(fixedUpdates_, gone);
  listsDirty_ = false;
}

// Only roots can be kept, so the whole tree that contains obj moves. A root that is already
// persistent isn't found among sceneRoots_, and nothing changes.
void Engine::DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  GameObject* root = obj;
  while (root->parent_) root = root->parent_;
  for (auto it = sceneRoots_.begin(); it != sceneRoots_.end(); ++it)
    if (it->get() == root) {
      persistentRoots_.push_back(std::move(*it));
      sceneRoots_.erase(it);
      ++rootsVersion_;
      return;
    }
}

bool Engine::IsPersistent(const GameObject* root) const {
  for (auto& r : persistentRoots_)
    if (r.get() == root) return true;
  return false;
}

// ---------------------------------------------------------------------------------------------------------
// Scenes

int Engine::SceneIndex(const std::string& name) const {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return static_cast<int>(i);
  return -1;
}

bool Engine::LoadSceneNow(int index) {
  if (index < 0 || index >= static_cast<int>(scenes_.size())) {
    Log::Write("Scene " + std::to_string(index) + " does not exist; the game has " +
               std::to_string(scenes_.size()) + " scenes.");
    return false;
  }
  // Cleared before teardown and build, so a LoadScene() made by a hook or by the build code stays
  // pending instead of being overwritten.
  pendingScene_ = -1;
  for (GameObject* r : Snapshot(sceneRoots_)) Destroy(r);
  // Flushing here runs the old scene's hooks and frees its objects before any new object exists.
  FlushDestroys();
  activeScene_ = index;
  // Holds hooks back until the whole scene stands, so an Awake can find objects that are built
  // after its own.
  ++buildDepth_;
  try {
    scenes_[static_cast<size_t>(index)].build();
  } catch (const std::exception& e) {
    Log::Write("Building scene " + scenes_[static_cast<size_t>(index)].name + " failed: " + e.what());
  }
  --buildDepth_;
  // Objects the new scene marked to survive have moved to the persistent set; activating every root
  // reaches them too and leaves those that were already running as they are.
  for (GameObject* r : Roots()) ActivateBuilt(r);
  return true;
}

std::vector<GameObject*> Engine::Roots() const {
  std::vector<GameObject*> out = Snapshot(sceneRoots_);
  for (auto& r : persistentRoots_) out.push_back(r.get());
  return out;
}

GameObject* Engine::FindRoot(std::string_view name) const {
  for (GameObject* r : Roots())
    if (!r->destroyed_ && r->name == name) return r;
  return nullptr;
}

// Walks the live vectors without a copy, so fn must not add, remove or move objects or components.
// Destroyed objects are skipped with everything below them.
void Engine::ForEachComponentInOrder(const std::function<void(Component*)>& fn) const {
  std::function<void(GameObject*)> walk = [&](GameObject* o) {
    if (o->destroyed_) return;
    for (auto& c : o->components_)
      if (!c->destroyed_) fn(c.get());
    for (auto& ch : o->children_) walk(ch.get());
  };
  for (GameObject* r : Roots()) walk(r);
}

std::vector<Component*> Engine::FindComponents(std::type_index type) const {
  std::vector<Component*> out;
  ForEachComponentInOrder([&](Component* c) {
    if (c->type_ == type) out.push_back(c);
  });
  return out;
}

size_t Engine::ObjectCount() const {
  size_t n = 0;
  std::function<void(const GameObject*)> walk = [&](const GameObject* o) {
    // Objects merely queued for destruction still count, since destroyed_ is set only by KillTree.
    if (o->destroyed_) return;
    ++n;
    for (auto& ch : o->children_) walk(ch.get());
  };
  for (GameObject* r : Roots()) walk(r);
  return n;
}

// ---------------------------------------------------------------------------------------------------------
// Routines

namespace routine_detail {
// Records what the running routine waits for; RunRoutines reads it later. Outside a routine there
// is no current state and the call does nothing.
void Suspend(WaitKind kind, double seconds, std::function<bool()> condition) {
  RoutineState* s = Engine::Get().CurrentRoutine();
  if (!s) return;
  s->kind = kind;
  s->frameQueued = Time::FrameCount();
  // The wake time is absolute: 0.5 seconds asked for at Now() = 2.0 gives 2.5. Real-time waits use
  // the unscaled clock, and RunRoutines compares against the same one.
  s->wakeAt = (kind == WaitKind::RealSeconds ? Time::UnscaledNow() : Time::Now()) + seconds;
  s->condition = std::move(condition);
}
}  // namespace routine_detail

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
  auto handle = routine.Release();
  if (!handle) return {};
  if (!owner || owner->destroyed_ || !owner->gameObject_->IsActiveInHierarchy()) {
    Log::Write("Routine couldn't be started because the game object '" + (owner ? owner->Name() : "") +
               "' is inactive!");
    // Release() passed the coroutine frame to this function, so a refused routine has to be
    // destroyed here.
    handle.destroy();
    return {};
  }
  auto s = std::make_shared<RoutineState>();
  s->handle = handle;
  s->owner = owner;
  handle.promise().state = s.get();
  // Registered before the first run, so that StopRoutines can find the routine if its own code
  // hides or destroys the owner. Resume then runs it up to its first wait before StartRoutine
  // returns.
  routines_.push_back(s);
  Resume(s);
  return RoutineHandle(s);
}

void Engine::Resume(const std::shared_ptr<RoutineState>& s) {
  // A routine can start another while it runs, so the outer one is restored afterwards.
  RoutineState* prev = currentRoutine_;
  currentRoutine_ = s.get();
  s->running = true;
  // Clears the old wait; the routine becomes due again only through a new Suspend().
  s->kind = WaitKind::None;
  s->handle.resume();
  s->running = false;
  currentRoutine_ = prev;
  if (s->handle.done()) {
    s->finished = true;
    if (auto err = s->handle.promise().error) {
      try {
        std::rethrow_exception(err);
      } catch (const std::exception& e) {
        Log::Write("Routine of " + TypeName(s->owner->Type()) + " on '" + s->owner->Name() +
                   "' failed: " + e.what());
      }
    }
  }
  // A routine stopped from within its own code could not be destroyed while executing, so its
  // frame is released here, after control has come back.
  if ((s->finished || s->stopped) && s->handle) {
    s->handle.destroy();
    s->handle = {};
  }
}

void Engine::StopRoutine(const RoutineHandle& handle) {
  auto s = handle.State().lock();
  if (!s || s->stopped || s->finished) return;
  s->stopped = true;
  // While the routine is running only the flag is set, and Resume frees the frame. The entry stays
  // in routines_ until RunRoutines erases it, so loops over that vector stay valid.
  if (!s->running && s->handle) {
    s->handle.destroy();
    s->handle = {};
  }
}

void Engine::StopRoutines(Component* owner) {
  for (auto& s : routines_)
    if (s->owner == owner && !s->stopped && !s->finished) StopRoutine(RoutineHandle(s));
}

void Engine::RunRoutines(bool endOfFrame) {
  // Resumed code may start routines and make routines_ reallocate. The copy keeps each state
  // alive, and routines added meanwhile wait for a later pass.
  auto snapshot = routines_;
  for (auto& s : snapshot) {
    if (s->stopped || s->finished || s->running || !s->handle) continue;
    bool ready = false;
    switch (s->kind) {
      case WaitKind::EndOfFrame:
        ready = endOfFrame;
        break;
      case WaitKind::Seconds:
        // The frame test makes even a zero-second wait last until a later frame: one queued in
        // frame 10 can resume in frame 11 at the earliest.
        ready = !endOfFrame && Time::FrameCount() > s->frameQueued && Time::Now() + kTimeEpsilon >= s->wakeAt;
        break;
      case WaitKind::RealSeconds:
        ready = !endOfFrame && Time::FrameCount() > s->frameQueued &&
                Time::UnscaledNow() + kTimeEpsilon >= s->wakeAt;
        break;
      case WaitKind::NextFrame:
        ready = !endOfFrame && Time::FrameCount() > s->frameQueued;
        break;
      case WaitKind::Condition:
        // There is no frame test here, so a condition set during Update may be met in the same
        // frame's pass.
        ready = !endOfFrame && s->condition && s->condition();
        break;
      case WaitKind::None:
        break;
    }
    if (ready) Resume(s);
  }
  std::erase_if(routines_, [](auto& s) { return s->stopped || s->finished; });
}

// ---------------------------------------------------------------------------------------------------------
// Delayed calls

void Engine::ScheduleInvoke(Component* owner, std::string key, std::function<void()> fn, double seconds,
                            double repeat) {
  if (!owner || owner->destroyed_) return;
  // The token is kept beside the pointer so the owner's death can be detected without touching the
  // owner. A negative delay counts as zero, and a repeat of zero or less means a single call.
  invokes_.push_back(Invocation{owner, owner->Token(), std::move(key), std::move(fn),
                                Time::Now() + std::max(0.0, seconds), repeat});
}

void Engine::CancelInvoke(Component* owner, const std::string* key) {
  // Only marks entries, because a delayed call may cancel others while RunInvokes is looping over
  // them.
  for (auto& inv : invokes_)
    if (inv.owner == owner && (!key || inv.key == *key)) inv.cancelled = true;
}

bool Engine::IsInvoking(const Component* owner, const std::string& key) const {
  for (auto& inv : invokes_)
    if (!inv.cancelled && inv.owner == owner && inv.key == key && inv.ownerToken->alive) return true;
  return false;
}

void Engine::RunInvokes() {
  // The count is fixed up front, so calls scheduled by a callback wait for the next frame.
  size_t count = invokes_.size();
  for (size_t i = 0; i < count; ++i) {
    if (invokes_[i].cancelled || !invokes_[i].ownerToken->alive) {
      invokes_[i].cancelled = true;
      continue;
    }
    if (Time::Now() + kTimeEpsilon < invokes_[i].due) continue;
    // Copied out because the callback may schedule more calls and reallocate invokes_, which would
    // move the function while it runs.
    std::function<void()> fn = invokes_[i].fn;
    Component* owner = invokes_[i].owner;
    if (invokes_[i].repeat > 0)
      invokes_[i].due += invokes_[i].repeat;
    else
      invokes_[i].cancelled = true;
    Guard(owner, "Delayed call", fn);
  }
  std::erase_if(invokes_, [](const Invocation& inv) { return inv.cancelled; });
}

// ---------------------------------------------------------------------------------------------------------
// The frame

void Engine::RunStarts() {
  // Components enabled by a Start land in the emptied member queue and get their own Start in the
  // next frame.
  auto queue = std::move(startQueue_);
  startQueue_.clear();
  for (Component* c : queue) {
    // Reset even for skipped entries, so a component disabled before its Start is queued again
    // when it is next enabled.
    c->startQueued_ = false;
    if (c->destroyed_ || c->started_ || !c->enableCalled_) continue;
    c->started_ = true;
    Guard(c, "Start", [c] { c->Start(); });
  }
}

void Engine::Step(float deltaSeconds) {
  Time::BeginFrame(deltaSeconds);
  if (backend_) backend_->PollEvents();
  Input::BeginFrame();
  EventSystem::Process();
  Services::PumpFrame(Time::UnscaledDeltaTime());
  MainThreadQueue::RunPending();

  fixedAccumulator_ += Time::DeltaTime();
  int steps = 0;
  // With a fixed step of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over to the
  // next frame.
  while (fixedAccumulator_ + kTimeEpsilon >= Time::FixedDeltaTime() && steps < kMaxFixedStepsPerFrame) {
    fixedAccumulator_ -= Time::FixedDeltaTime();
    ++steps;
    Time::SetInFixedStep(true);
    // Loops by index because a hook may append to the list and reallocate it. Newly added
    // components are passed over until their Start has run.
    for (size_t i = 0; i < fixedUpdates_.size(); ++i) {
      Component* c = fixedUpdates_[i];
      if (c->inUpdateLists_ && c->started_ && !c->destroyed_)
        Guard(c, "FixedUpdate", [c] { c->FixedUpdate(); });
    }
    Time::SetInFixedStep(false);
  }
  // Drops the backlog after a long frame, so slow fixed steps can't pile up ever more work for the
  // frames that follow.
  if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;

  RunStarts();
  RunInvokes();
  for (size_t i = 0; i < updates_.size(); ++i) {
    Component* c = updates_[i];
    if (c->inUpdateLists_ && c->started_ && !c->destroyed_) Guard(c, "Update", [c] { c->Update(); });
  }
  RunRoutines(false);
  Animator::AnimateAll(Time::DeltaTime());
  for (size_t i = 0; i < lateUpdates_.size(); ++i) {
    Component* c = lateUpdates_[i];
    if (c->inUpdateLists_ && c->started_ && !c->destroyed_) Guard(c, "LateUpdate", [c] { c->LateUpdate(); });
  }
  FlushDestroys();
  if (pendingScene_ >= 0) LoadSceneNow(pendingScene_);
  if (backend_) backend_->Render();
  // Objects that these routines destroy stay queued until the flush in the next Step.
  RunRoutines(true);
  if (Preferences* store = PlayerPrefs::Store()) store->Commit();
  if (listsDirty_) CompactLists();
}
