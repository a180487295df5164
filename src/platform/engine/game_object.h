// Game objects: named nodes of the scene tree with their own shown flag, ordered children, a transform
// and components. An object is shown in the hierarchy when it and all its parents are shown.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

class Transform;

class GameObject : public Object {
 public:
  // Creates a shown object under `parent` (or at the root of the loaded scene).
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  ~GameObject() override;

  std::string name;

  // The object's own shown flag (activeSelf).
  bool IsActiveSelf() const { return activeSelf_; }
  // Shown, together with every parent.
  bool IsActiveInHierarchy() const;
  // Shows or hides the object, running OnEnable / OnDisable on everything whose visibility changes.
  void SetActive(bool shown);

  GameObject* Parent() const { return parent_; }
  // Moves the object under another parent (nullptr: the scene root), keeping its local transform.
  void SetParent(GameObject* parent);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  // Child at a position, or nullptr when out of range.
  GameObject* Child(int index) const;
  // First direct child with that name; "a/b" descends; nullptr when none.
  GameObject* FindChild(std::string_view path) const;
  int SiblingIndex() const;
  Transform* GetTransform() const { return transform_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c), typeid(T), HooksOf<T>());
    return raw;
  }
  // The first component of type T (or derived from it), or nullptr.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (T* t = As<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (T* t = As<T>(c.get())) out.push_back(t);
    return out;
  }
  // `c` as a T when it is one (or derives from it), else nullptr. For a final class only its own type
  // matches, which one comparison of the type it was added as tells, without searching the class tree:
  // the interface looks up its few final classes on every drawn object in every frame.
  template <class T>
  static T* As(Component* c) {
    if constexpr (std::is_final_v<T>)
      return c->Type() == typeid(T) ? static_cast<T*>(c) : nullptr;
    else
      return dynamic_cast<T*>(c);
  }
  // Searches this object and then its descendants, depth first (hidden ones too when includeHidden).
  template <class T>
  T* GetComponentInChildren(bool includeHidden = false) const {
    if (!includeHidden && !IsActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeHidden)) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }

  bool IsDestroyed() const { return destroyed_; }

 private:
  friend class Engine;
  friend class Component;
  GameObject() = default;
  void AttachComponent(std::unique_ptr<Component> c, std::type_index type, Component::Hooks hooks);

  bool activeSelf_ = true;
  bool destroyed_ = false;
  bool destroyQueued_ = false;
  GameObject* parent_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};
