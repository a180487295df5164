/*
 * Keeps the parent and child links of game objects and tells the engine when a change may alter
 * what is shown. Each object is owned by its parent's children_ or by the engine's root lists, so
 * moving one means detaching its owning pointer and handing it on. Both SetActive and SetParent
 * read visibility before the change, which lets the engine run hooks only on a real transition.
 */
#include "platform/engine/game_object.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/transform.h"

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  return Engine::Get().NewObject(std::move(name), parent);
}

GameObject::~GameObject() = default;

bool GameObject::IsActiveInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_ || o->destroyed_) return false;
  return true;
}

void GameObject::SetActive(bool shown) {
  if (activeSelf_ == shown) return;
  bool was = IsActiveInHierarchy();
  activeSelf_ = shown;
  Engine::Get().OnActiveChanged(this, was);
}

void GameObject::SetParent(GameObject* parent) {
  if (parent == parent_ || parent == this) return;
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  bool was = IsActiveInHierarchy();
  Engine& engine = Engine::Get();
  std::unique_ptr<GameObject> self = engine.Detach(this);
  // The object is no longer in the tree, as after its destruction, so it can't be moved.
  if (!self) return;
  parent_ = parent;
  if (parent)
    parent->children_.push_back(std::move(self));
  else
    engine.AdoptRoot(std::move(self));
  engine.OnActiveChanged(this, was);
}

GameObject* GameObject::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

// Takes one name per turn: "a/b" looks up "a", then "b" below it. An empty path gives nullptr, not
// this object.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty() && cur) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& c : cur->children_)
      if (!c->destroyed_ && c->name == part) {
        next = c.get();
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

int GameObject::SiblingIndex() const {
  // Root objects report 0 whatever their place in the root list.
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::AttachComponent(std::unique_ptr<Component> c, std::type_index type, Component::Hooks hooks) {
  Component* raw = c.get();
  // These fields must be set before the engine is told, since OnComponentAttached may run Awake
  // and OnEnable straight away.
  raw->gameObject_ = this;
  raw->type_ = type;
  raw->hooks_ = hooks;
  components_.push_back(std::move(c));
  if (auto* t = dynamic_cast<Transform*>(raw); t && !transform_) transform_ = t;
  Engine::Get().OnComponentAttached(raw);
}
