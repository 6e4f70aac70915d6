#include <string>

#include "platform/graphics.h"

std::string GraphErrorMsg(int code) {
  // There are no driver or font files here, so the messages that name one
  // name nothing: the text, an empty name and the closing parenthesis.
  switch (code) {
    case 0:
      return "No error";
    case -1:
      return "(BGI) graphics not installed";
    case -2:
      return "Graphics hardware not detected";
    case -3:
      return "Device driver file not found ()";
    case -4:
      return "Invalid device driver file ()";
    case -5:
      return "Not enough memory to load driver";
    case -6:
      return "Out of memory in scan fill";
    case -7:
      return "Out of memory in flood fill";
    case -8:
      return "Font file not found ()";
    case -9:
      return "Not enough memory to load font";
    case -10:
      return "Invalid graphics mode for selected driver";
    case -11:
      return "Graphics error";
    case -12:
      return "Graphics I/O error";
    case -13:
      return "Invalid font file ()";
    case -14:
      return "Invalid font number";
    case -15:
      return "Invalid device number";
    default:
      return "Graphics error (" + std::to_string(code) + ")";
  }
}
