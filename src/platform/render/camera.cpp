#include "platform/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

glm::mat4 Camera::View() const {
  return glm::inverse(GetTransform()->LocalToWorldMatrix());
}

glm::mat4 Camera::Projection(float aspect) const {
  // The camera looks down its +z axis (the game's forward); flip z so GL's -z convention holds.
  glm::mat4 p = glm::perspective(glm::radians(fieldOfView), aspect, nearPlane, farPlane);
  return p * glm::scale(glm::mat4(1), glm::vec3(-1, 1, -1));
}

Camera* Camera::Main() {
  for (Component* c : Engine::Get().FindComponents(typeid(Camera)))
    if (c->IsActiveAndEnabled()) return static_cast<Camera*>(c);
  return nullptr;
}
