// What the key loop reads again while it waits for a key (solids --watch):
// the models whose files changed. The platform's wait knows it only as
// something to look at now and then.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/keyboard.h"

class ModelWatch : public KeyWaitWatch {
 public:
  // Reads every model due (Look said so) again and replaces the good ones
  // in the models the viewer runs with: their indices (from 0).
  virtual std::vector<std::size_t> Read_Due() = 0;
  // Why the last version of a model could not be shown, for the user until
  // a good one is read; empty when there is nothing to say.
  virtual std::string Note() const = 0;
};
