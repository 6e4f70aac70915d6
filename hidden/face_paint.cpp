#include "hidden/face_paint.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "platform/fill_patterns.h"
#include "platform/framebuffer.h"
#include "platform/graphics.h"
#include "platform/short_list.h"
#include "scene/draw.h"
#include "scene/silhouettes.h"

namespace {

// Of a 16-colour adapter: the dark forms are 1 to 7 with dark grey (8) for
// light grey, the bright ones 9 to 15 with light grey for dark grey. White's
// dark form is light grey.
ShadeColours Pair_Of(int colour) {
  if (colour == 7 || colour == 8) return {8, 7};
  if (colour == 15) return {7, 15};
  if (colour < 8) return {static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(colour + 8)};
  return {static_cast<std::uint8_t>(colour - 8), static_cast<std::uint8_t>(colour)};
}

// The least share of full brightness a face gets, turned however far away.
constexpr int leastLight = maxShade / 4;

}  // namespace

ShadeColours Shade_Colours(int colour, const Adapter& adapter) {
  if (adapter.colours < 16) return {0, static_cast<std::uint8_t>(adapter.colours - 1)};
  const int c = colour & 15;
  return Pair_Of(c == 0 ? 15 : c);
}

FacePaint Face_Paint(const FaceEntry& face) {
  const Polygon& p = *face.polygon;
  FacePaint paint;
  paint.side = face.side;
  paint.colour = face.side == 2 ? p.colour2 : p.colour1;
  paint.pattern = face.side == 2 ? p.pattern2 : p.pattern1;
  if (face.look == FaceLook::outlined) return paint;
  paint.outlined = false;
  if (face.look == FaceLook::shaded && Screen().adapter != nullptr) {
    const Adapter& adapter = *Screen().adapter;
    const ShadeColours pair = Shade_Colours(paint.colour, adapter);
    paint.colour = pair.bright;
    paint.back = pair.dark;
    paint.pattern = -1;
    // One colour on black: the light is the share of lit pixels, from a
    // quarter up. Two forms of a colour: the share of the bright one.
    paint.shade = adapter.colours < 16
                      ? leastLight + (face.light * (maxShade - leastLight) + 127) / 255
                      : (face.light * maxShade + 127) / 255;
  }
  if (face.sides != nullptr) {
    for (std::size_t k = 0; k < p.count(); ++k) {
      if (face.sides[k] != nullptr && Is_Drawn_Line(*face.sides[k])) ++paint.lines;
    }
  }
  return paint;
}

int Paint_Face(const FaceEntry& face, const FacePaint& paint, LineDepths& lines) {
  const Polygon& p = *face.polygon;
  if (paint.outlined) {
    Fill_Polygon(p, face.side);
    return 0;
  }
  const std::size_t count = p.count();
  if (count < 2) return 0;
  ShortList<PointType, 16> points(count);
  for (std::size_t i = 0; i < count; ++i)
    points[i] = Screen_Point(*p.corners[i]);
  std::vector<PointType> kept;
  if (count > 2) {
    if (paint.shade >= 0) {
      SetFillShade(paint.shade, paint.colour, paint.back);
    } else {
      SetFillStyle(paint.pattern, paint.colour);
    }
    if (!lines.Empty()) {
      Real nearest = p.corners[0]->projected.z;
      Real farthest = nearest;
      for (std::size_t i = 1; i < count; ++i) {
        nearest = std::min(nearest, p.corners[i]->projected.z);
        farthest = std::max(farthest, p.corners[i]->projected.z);
      }
      lines.Kept_On_Outline(std::span<const PointType>(points.data(), count), nearest, farthest,
                            kept);
    }
    if (kept.empty()) {
      FillOnly(static_cast<int>(count), points.data());
    } else {
      FillOnlyKeeping(static_cast<int>(count), points.data(), static_cast<int>(kept.size()),
                      kept.data());
    }
  }
  if (paint.lines == 0) return static_cast<int>(kept.size());
  SetColor(0);
  for (std::size_t k = 0; k < count; ++k) {
    const Edge* e = face.sides[k];
    if (e == nullptr || !Is_Drawn_Line(*e)) continue;
    const std::size_t from = k == 0 ? count - 1 : k - 1;
    Line(points[from].x, points[from].y, points[k].x, points[k].y);
    if (Is_Silhouette(*e)) {
      lines.Add_Side(points[from], points[k], p.corners[from]->projected.z,
                     p.corners[k]->projected.z);
    }
  }
  return static_cast<int>(kept.size());
}
