/*
 * Copies a prepared mesh into the current object one polygon at a time, with each side's edge
 * kind, and maps file colours to the adapter's palette. A coloured piece changes the face style
 * only around its own polygon. Silhouettes come last, once the sides are stored.
 */
#include "models/build_model.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "geometry/view.h"
#include "models/face_cutting.h"
#include "platform/framebuffer.h"
#include "scene/build.h"
#include "scene/draw.h"

// Compares squared RGB distances: (250, 10, 0) against (255, 0, 0) gives 25 + 100 = 125. The
// strict comparison keeps the lower number on a tie, and -1 means nothing has been measured yet.
std::uint8_t Nearest_Colour(const MeshColour& colour, const Adapter& adapter) {
  int best = 1;
  long bestDistance = -1;
  for (int c = 1; c < adapter.colours; ++c) {
    const Rgb& rgb = adapter.palette[static_cast<std::size_t>(c)];
    const long dr = long{rgb.r} - colour.red;
    const long dg = long{rgb.g} - colour.green;
    const long db = long{rgb.b} - colour.blue;
    const long distance = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || distance < bestDistance) {
      best = c;
      bestDistance = distance;
    }
  }
  return static_cast<std::uint8_t>(best);
}

void Build_Model(const Model& model) {
  const Mesh& pieces = model.pieces;
  BuildIndex index(Current_Object());
  const ViewState style = View();
  const Adapter* adapter = Screen().adapter;
  std::array<Vec3, maxPieceCorners> points;
  SceneObject& obj = Current_Object();
  obj.sides.reserve(pieces.corners.size());
  obj.samePiece.assign(pieces.corners.size(), false);
  obj.look = model.look;
  const std::span<const EdgeKind> kinds = model.sideKinds;
  for (std::size_t f = 0; f < Face_Count(pieces); ++f) {
    const std::span<const std::uint32_t> corners = Face_Corners(pieces, f);
    // faceEnds holds running ends: with ends 4 and 7, piece 1 starts at corner 4 and takes three
    // kinds.
    const std::size_t first = f == 0 ? 0 : pieces.faceEnds[f - 1];
    assert(corners.size() <= points.size() && "pieces have at most 255 corners");
    for (std::size_t i = 0; i < corners.size(); ++i)
      points[i] = pieces.points[corners[i]];
    const bool coloured = !pieces.colours.empty() && pieces.colours[f] && adapter != nullptr;
    if (coloured) {
      Set_Face_Style(style.Pattern_1, Nearest_Colour(*pieces.colours[f], *adapter), style.Pattern_2,
                     style.Colour_2);
    }
    const std::size_t firstSide = obj.sides.size();
    Add_Polygon(std::span<const Vec3>(points).first(corners.size()),
                kinds.subspan(first, corners.size()), index);
    // The flag goes on the piece's first side only. If Add_Polygon stored no side, firstSide would
    // index a later piece's side, hence the size check.
    if (obj.sides.size() > firstSide && model.samePiece[f]) obj.samePiece[firstSide] = true;
    if (coloured) Set_Face_Style(style.Pattern_1, style.Colour_1, style.Pattern_2, style.Colour_2);
  }
  obj.silhouettes = std::find(kinds.begin(), kinds.end(), EdgeKind::smooth) != kinds.end();
  if (View().Wire_Frame) Draw_Silhouettes(obj);
}
