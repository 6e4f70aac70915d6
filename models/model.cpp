/*
 * Makes a file's mesh ready to draw: its points are placed in the scene, its faces cut into
 * pieces, and the sides of those pieces classified. The steps build on each other: cutting works
 * on placed points, and classifying needs the list of where each face's pieces begin, which the
 * cutting loop fills. Problems with single faces are counted on the way and become warnings only
 * once nothing can refuse the model any more. The short name for the status line is made here too,
 * from the path alone.
 */
#include "models/model.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

#include "models/face_cutting.h"
#include "models/placement.h"
#include "models/read_error.h"

namespace {

// The longest name of the built-in scene ("Hemisphere") sets the status
// line's room for one.
constexpr std::size_t nameLength = 10;

std::string Faces(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " face" : " faces");
}

// Whether every point lies within maxReplacedReach of centre along every
// axis; if not, the message says so.
bool Within_Reach(std::span<const Vec3> points, const Vec3& centre, const std::string& name,
                  std::string& message) {
  // The largest distance along a single axis, not the straight-line one: a point off by 900000 in
  // both x and y passes. Without points it stays 0.
  Real farthest = 0;
  for (const Vec3& p : points) {
    farthest = std::max({farthest, std::fabs(p.x - centre.x), std::fabs(p.y - centre.y),
                         std::fabs(p.z - centre.z)});
  }
  if (farthest <= maxReplacedReach) return true;
  message = name +
            ": points more than 1000000 units from the model's place, placed as its first "
            "version was; start again to place it anew";
  return false;
}

}  // namespace

bool Prepare_Model(const Mesh& mesh, std::string_view file, int index, int count, Model& model,
                   std::string& message, std::vector<std::string>& warnings, const ModelLook& look,
                   const PointMapping* keep) {
  const std::string name = Escaped(file, file.size());
  model = Model{};
  model.name = Model_Name(file);
  model.madeWith = look;
  if (mesh.points.empty()) {
    message = name + ": no points";
    return false;
  }
  if (keep != nullptr) {
    model.mapping = *keep;
    // The old mapping is used as it is, so a version whose points spread twice as far is shown
    // twice as large, and its reach has to be checked.
    Map_Points(mesh.points, *keep, model.pieces.points);
    if (!Within_Reach(model.pieces.points, keep->centre, name, message)) {
      model = Model{};
      return false;
    }
  } else if (!Place_Points(mesh.points, Model_Placement(index, count), model.pieces.points,
                           model.mapping)) {
    message = name + ": all points coincide";
    return false;
  }
  // Taken from the points as placed now, so with keep it may differ from keep->centre.
  model.centre = Box_Centre(model.pieces.points);

  FaceCutter cutter(model.pieces.points, Model_Placement(index, count).radius);
  std::size_t dropped = 0;
  std::size_t fanned = 0;
  const bool coloured = !mesh.colours.empty();
  std::vector<std::uint32_t> firstPiece;
  firstPiece.reserve(Face_Count(mesh) + 1);
  for (std::size_t f = 0; f < Face_Count(mesh); ++f) {
    // Noted before the cut, so a dropped face gets the same number as the face after it. Faces
    // giving 1, 0 and 2 pieces make 0, 1, 1 and, with the end added after the loop, 3.
    firstPiece.push_back(static_cast<std::uint32_t>(Face_Count(model.pieces)));
    switch (cutter.Cut(Face_Corners(mesh, f), model.pieces)) {
      case FaceCut::dropped:
        ++dropped;
        break;
      case FaceCut::clippedFan:
        ++fanned;
        break;
      case FaceCut::tooLarge:
        message = name + ": face " + std::to_string(f + 1) + " has " +
                  std::to_string(Face_Corners(mesh, f).size()) +
                  " corners and is not both convex and planar; at most " +
                  std::to_string(maxClippedCorners) + " are cut into triangles";
        model = Model{};
        return false;
      case FaceCut::kept:
      case FaceCut::fannedLarge:
      case FaceCut::clipped:
        break;
    }
    // Grows colours by as many entries as this face added pieces, all in the face's colour; a face
    // that added none leaves it unchanged.
    if (coloured) model.pieces.colours.resize(Face_Count(model.pieces), mesh.colours[f]);
  }
  firstPiece.push_back(static_cast<std::uint32_t>(Face_Count(model.pieces)));
  const std::string droppedWhy = " with fewer than three distinct corners or no area";
  // Also reached by a file without any faces; dropped is then 0 and the message gives no reason.
  if (Face_Count(model.pieces) == 0) {
    message = name + ": no face left";
    if (dropped > 0) message += ": " + Faces(dropped) + droppedWhy;
    model = Model{};
    return false;
  }
  model.sideKinds = Classify_Sides(mesh, firstPiece, model.pieces, look.creaseAngle);
  model.samePiece.assign(Face_Count(model.pieces), true);
  // In the example of 1, 0 and 2 pieces, entries 0 and 1 become false and entry 2 stays true. The
  // end entry, 3, is no piece, hence the bounds test.
  for (const std::uint32_t first : firstPiece) {
    if (first < model.samePiece.size()) model.samePiece[first] = false;
  }
  // The crease angle counts only for a flat look: flat at 0 degrees is outlined, flat at 30 is
  // flat, and without flat the look is shaded at any angle.
  model.look = !look.flat              ? FaceLook::shaded
               : look.creaseAngle == 0 ? FaceLook::outlined
                                       : FaceLook::flat;
  if (dropped > 0) warnings.push_back(name + ": dropped " + Faces(dropped) + droppedWhy);
  if (fanned > 0) {
    warnings.push_back(name + ": " + Faces(fanned) +
                       " overlapping themselves had no ear left; the rest of each became a fan");
  }
  return true;
}

// For example, "parts/Gehäuse.v2.stl" becomes "Geh?use.v2": only the last extension goes, and the
// two bytes of "ä" give one "?".
std::string Model_Name(std::string_view path) {
  // The stem: after the last slash, before the last dot (a leading dot
  // starts a name, as in ".off").
  const std::size_t slash = path.find_last_of('/');
  std::string_view stem = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = stem.find_last_of('.');
  if (dot != std::string_view::npos && dot > 0) stem = stem.substr(0, dot);
  std::string name;
  for (const char c : stem) {
    // Counts characters put out, not bytes read, so a character of several bytes takes one place
    // of the ten.
    if (name.size() == nameLength) break;
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      name += c;
    } else if ((byte & 0xC0) != 0x80) {
      // A UTF-8 continuation byte belongs to the character already shown.
      name += '?';
    }
  }
  return name;
}
