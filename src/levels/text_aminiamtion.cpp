/*
 * Types a text into a label one character at a time. Update starts Print once neither flag is set;
 * isPrint holds off a second run during printing, and isstart stops further runs after the last
 * character.
 */
#include "levels/text_aminiamtion.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"

void TextAminiamtion::Start() {
  uiText = GetGameObject()->GetComponent<Text>();
  textEnteredSplit.assign(textEntered.begin(), textEntered.end());
  // Both buffers get the same length here, and Print reads only these copies, so editing
  // textEntered later does not alter the output.
  textToPrintSplit.assign(textEnteredSplit.size(), '\0');
}

void TextAminiamtion::Update() {
  if (isstart || isPrint) return;
  std::fill(textToPrintSplit.begin(), textToPrintSplit.end(), '\0');
  StartCoroutine(Print());
}

Routine TextAminiamtion::Print() {
  isPrint = true;
  const size_t length = textEnteredSplit.size();
  for (size_t i = 0; i < length; ++i) {
    if (i < textToPrintSplit.size()) textToPrintSplit[i] = textEnteredSplit[i];
    // The label shows the printed characters; the code-0 characters still to fill draw nothing.
    if (uiText) uiText->text = std::string(textToPrintSplit.begin(), textToPrintSplit.end());
    co_await Wait(Speed);
    // Set after the last character's wait.
    if (i + 1 == length) isstart = true;
  }
  isPrint = false;
}

REGISTER_TYPE(TextAminiamtion) {
  type.Field("uiText", &TextAminiamtion::uiText);
  type.Field("textEntered", &TextAminiamtion::textEntered);
  type.Field("Speed", &TextAminiamtion::Speed);
  type.Field("isPrint", &TextAminiamtion::isPrint);
  type.Field("isstart", &TextAminiamtion::isstart);
}
