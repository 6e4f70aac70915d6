// libFuzzer over the bytes of an OFF file made ready for the store, the
// arithmetic traps on: a refusal is one line naming the file; what is kept
// is what the painter can take (every piece 3 to 255 corners of the file's
// points, its first three corners spanning a plane, the placement's box).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "models/model.h"
#include "models/readers.h"
#include "tests/fuzz/abort_on_fault.h"
#include "tests/hardening/fp_traps_on.h"

namespace {

[[noreturn]] void Broken(const std::string& what) {
  std::fprintf(stderr, "fuzz_prepare_model: %s\n", what.c_str());
  std::abort();
}

void Check_Model(const Mesh& mesh, const Model& model) {
  if (model.pieces.points.size() != mesh.points.size()) Broken("points lost or added");
  if (Face_Count(model.pieces) == 0) Broken("a model without a piece");
  if (!model.pieces.colours.empty() && model.pieces.colours.size() != Face_Count(model.pieces))
    Broken("colours not one a piece");
  for (std::size_t f = 0; f < Face_Count(model.pieces); ++f) {
    const auto corners = Face_Corners(model.pieces, f);
    if (corners.size() < 3 || corners.size() > 255)
      Broken("a piece of " + std::to_string(corners.size()) + " corners");
    for (const std::uint32_t c : corners)
      if (c >= model.pieces.points.size()) Broken("a corner out of range");
    const Vec3& a = model.pieces.points[corners[0]];
    const Vec3& b = model.pieces.points[corners[1]];
    const Vec3& c = model.pieces.points[corners[2]];
    const Vec3 u{a.x - b.x, a.y - b.y, a.z - b.z};
    const Vec3 w{c.x - b.x, c.y - b.y, c.z - b.z};
    const Real cross = std::fabs(u.y * w.z - u.z * w.y) + std::fabs(u.z * w.x - u.x * w.z) +
                       std::fabs(u.x * w.y - u.y * w.x);
    if (cross == 0) Broken("a piece whose first three corners span no plane");
  }
  for (const Vec3& p : model.pieces.points) {
    // One model alone: within its radius, 10, of the origin (and a little).
    if (!(std::fabs(p.x) <= 10.001 && std::fabs(p.y) <= 10.001 && std::fabs(p.z) <= 10.001))
      Broken("a point placed outside the model's ball");
  }
}

void Check_Line(const std::string& line) {
  if (line.rfind("fuzz.off: ", 0) != 0) Broken("a line that does not name the file: " + line);
  for (const char c : line)
    if (c < 0x20 || c > 0x7e) Broken("a line with a raw byte: " + line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const FpTrapsOn traps;
  Take_Over_Arithmetic_Faults();
  Mesh mesh;
  ReadError error;
  if (!Read_Off(bytes, mesh, error)) return 0;
  Model model;
  std::string message;
  std::vector<std::string> warnings;
  if (Prepare_Model(mesh, "fuzz.off", 1, 1, model, message, warnings)) {
    Check_Model(mesh, model);
  } else {
    Check_Line(message);
  }
  for (const std::string& warning : warnings)
    Check_Line(warning);
  return 0;
}
