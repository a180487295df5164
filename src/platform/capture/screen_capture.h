// Reading back the frame the player sees, as a picture: the window backend reads the drawn frame from
// OpenGL; the headless backend, which draws nothing, gives a flat picture of its screen size.
#pragma once

#include "platform/services/services.h"

#include <memory>
#include <string>

#include "platform/render/picture.h"

class ScreenCapture {
 public:
  virtual ~ScreenCapture() = default;
  // Main thread, after the frame has been drawn (an end-of-frame routine): the game's screen as drawn, rows
  // top to bottom, opaque RGBA at the screen's pixel size; nullptr with the reason in `error` when it
  // cannot be read.
  virtual std::shared_ptr<Picture> ReadFrame(std::string* error) = 0;

  // The installed capture, or nullptr when this run has none.
  static ScreenCapture* Find() { return Services::Find<ScreenCapture>(); }
  // Installs `capture` (not owned); nullptr removes it.
  static void Install(ScreenCapture* capture) { Services::Install(capture); }
};

// The headless run's capture. There is no drawn frame to read, so the picture is the headless screen's size
// (Input::ScreenSize) filled with one opaque colour: enough for everything that handles the file (names,
// writing, sharing), and plainly not a photograph.
class FlatScreenCapture : public ScreenCapture {
 public:
  FlatScreenCapture(uint8_t r = 253, uint8_t g = 228, uint8_t b = 238) : r_(r), g_(g), b_(b) {}
  std::shared_ptr<Picture> ReadFrame(std::string* error) override;

 private:
  uint8_t r_, g_, b_;
};
