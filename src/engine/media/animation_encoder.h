// An animation built frame by frame in memory, whatever its file format: frames of one size in, the file's
// bytes out once it is finished.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

class AnimationEncoder {
 public:
  virtual ~AnimationEncoder() = default;
  // width × height pixels, rows top first (alpha is ignored), shown for delayCentiseconds (1..65535). False
  // with the reason once the file cannot go on (it then takes no more frames).
  virtual bool AddFrame(const Color32* pixels, int delayCentiseconds, std::string* error) = 0;
  // Closes the file. False with the reason when it could not be finished or has no frame.
  virtual bool Finish(std::string* error) = 0;
  bool finished() const { return finished_; }
  int frames() const { return frames_; }
  // The file so far; complete once Finish succeeded.
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 protected:
  static bool Fail(const std::string& why, std::string* error) {
    if (error) *error = why;
    return false;
  }
  std::vector<uint8_t> bytes_;
  int frames_ = 0;
  bool finished_ = false;
  std::string failure_;  // why the file cannot go on, once it cannot
};

}  // namespace engine
