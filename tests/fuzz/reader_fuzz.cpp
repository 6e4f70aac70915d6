/*
 * Runs one model reader over the input bytes and aborts the process, with a line on stderr, at the
 * first broken rule. The reader runs with the arithmetic traps on; its result then picks the
 * check, the mesh after a success and the error text after a refusal. Broken does not return, so a
 * later check may rely on the earlier ones.
 */
#include "tests/fuzz/reader_fuzz.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "models/limits.h"
#include "tests/fuzz/abort_on_fault.h"
#include "tests/hardening/fp_traps_on.h"

namespace {

[[noreturn]] void Broken(std::string_view name, const std::string& what) {
  // A string_view need not end in a zero byte, so the length goes along with the pointer.
  std::fprintf(stderr, "fuzz_read on %.*s: %s\n", static_cast<int>(name.size()), name.data(),
               what.c_str());
  std::abort();
}

bool In_Range(double value) {
  const double magnitude = std::fabs(value);
  // Zero passes, but a nonzero magnitude below Smallest_Real does not; NaN and infinity fail
  // isfinite.
  return std::isfinite(value) && magnitude <= Largest_Real &&
         (magnitude == 0 || magnitude >= Smallest_Real);
}

// What a reader hands on is whole and checked.
void Check_Mesh(std::string_view name, const Mesh& mesh) {
  if (mesh.points.size() > Max_Points || mesh.faceEnds.size() > Max_Faces ||
      mesh.corners.size() > Max_Corners)
    Broken(name, "a mesh over the limits");
  for (const Vec3& point : mesh.points)
    if (!In_Range(point.x) || !In_Range(point.y) || !In_Range(point.z))
      Broken(name, "a point out of range");
  for (const std::uint32_t corner : mesh.corners)
    if (corner >= mesh.points.size()) Broken(name, "a corner out of range");
  std::uint32_t previous = 0;
  // Ends are running totals into corners: ends 3, 7 mean faces of corners 0..2 and 3..6.
  for (const std::uint32_t end : mesh.faceEnds) {
    if (end < previous) Broken(name, "face ends out of order");
    previous = end;
  }
  // Without faces previous is still 0, so such a mesh may hold no corners either.
  if (previous != mesh.corners.size()) Broken(name, "corners after the last face");
  if (!mesh.colours.empty() && mesh.colours.size() != mesh.faceEnds.size())
    Broken(name, "colours not one a face");
}

// One line of printable ASCII, whatever bytes the file holds.
void Check_Message(std::string_view name, const ReadError& error) {
  if (error.text.empty()) Broken(name, "a refusal without a message");
  for (const char c : Message_For(name, error))
    if (c < 0x20 || c > 0x7e) Broken(name, "a message with a raw byte: " + error.text);
}

}  // namespace

int Fuzz_Reader(Model_Reader reader, std::string_view name, const std::uint8_t* data,
                std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Mesh mesh;
  ReadError error;
  bool read = false;
  {
    // The inner scope destroys traps before the checks below run.
    const FpTrapsOn traps;
    Take_Over_Arithmetic_Faults();
    read = reader(bytes, mesh, error);
  }
  if (read)
    Check_Mesh(name, mesh);
  else
    Check_Message(name, error);
  return 0;
}
