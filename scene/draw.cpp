#include "scene/draw.h"

#include <cassert>
#include <vector>

#include "geometry/view.h"
#include "platform/graphics.h"
#include "platform/process.h"
#include "platform/short_list.h"
#include "scene/silhouettes.h"

namespace {

// Where the edge from `from` towards `to` is seen from: its own stored
// projection when it is at depth 1.0 or beyond, otherwise the point where
// the edge crosses depth 1.0, interpolated in world space (depth is affine
// in the world position) and projected with the current view.
PointType Visible_End(const Vertex& from, const Vertex& to) {
  const Real d1 = from.projected.z;
  if (d1 >= 1.0) return {Clamp_To_Int(from.projected.x), Clamp_To_Int(from.projected.y)};
  const Real d2 = to.projected.z;
  const Real t = (d1 - 1.0) / (d1 - d2);
  Vec3 q{(to.world.x - from.world.x) * t + from.world.x,
         (to.world.y - from.world.y) * t + from.world.y,
         (to.world.z - from.world.z) * t + from.world.z};
  Project_Point(q);
  return {Clamp_To_Int(q.x), Clamp_To_Int(q.y)};
}

}  // namespace

PointType Screen_Point(const Vertex& v) {
  return {Clamp_To_Int(v.projected.x), Clamp_To_Int(v.projected.y)};
}

bool Boxes_Overlap(const ScreenBox& a, const ScreenBox& b) {
  return a.maxX > b.minX && a.minX < b.maxX && a.maxY > b.minY && a.minY < b.maxY;
}

void Widen_Box(ScreenBox& box, const ScreenBox& by) {
  if (by.maxX > box.maxX) box.maxX = by.maxX;
  if (by.maxY > box.maxY) box.maxY = by.maxY;
  if (by.minX < box.minX) box.minX = by.minX;
  if (by.minY < box.minY) box.minY = by.minY;
}

void Draw_Edge(Edge& e) {
  const Vertex& end1 = *e.end1;
  const Vertex& end2 = *e.end2;
  // Wholly nearer than the near plane: nothing to see, and the colour in
  // force stays as it is.
  if (end1.projected.z < 1.0 && end2.projected.z < 1.0) {
    e.box = ScreenBox{};
    return;
  }
  SetColor(e.colour);
  const PointType p1 = Visible_End(end1, end2);
  const PointType p2 = Visible_End(end2, end1);
  e.box.minX = p1.x > p2.x ? p2.x : p1.x;
  e.box.maxX = p1.x > p2.x ? p1.x : p2.x;
  e.box.minY = p1.y > p2.y ? p2.y : p1.y;
  e.box.maxY = p1.y > p2.y ? p1.y : p2.y;
  Line(p1.x, p1.y, p2.x, p2.y);
}

void Fill_Polygon(const Polygon& p, int side) {
  assert((side == 1 || side == 2) && "a polygon has sides 1 and 2");
  const std::size_t count = p.count();
  // A clipped face can come down to one corner or none: there is nothing
  // to draw then, and no corner to read.
  if (count < 2) return;
  if (count == 2) {
    SetColor(p.colour1);
    const PointType a = Screen_Point(*p.corners[0]);
    const PointType b = Screen_Point(*p.corners[1]);
    Line(a.x, a.y, b.x, b.y);
    return;
  }
  ShortList<PointType, 16> points(count);
  for (std::size_t i = 0; i < count; ++i)
    points[i] = Screen_Point(*p.corners[i]);
  // The outline in the background colour separates neighbouring faces.
  SetColor(0);
  if (side == 2) {
    SetFillStyle(p.pattern2, p.colour2);
  } else {
    SetFillStyle(p.pattern1, p.colour1);
  }
  FillPoly(static_cast<int>(count), points.data());
}

void Draw_Silhouettes(SceneObject& obj) {
  if (!obj.silhouettes) return;
  Find_Silhouettes(obj, View().Eye_Pos);
  for (Edge& e : obj.edges) {
    if (!Is_Silhouette(e)) continue;
    e.shown = true;
    Draw_Edge(e);
    Widen_Box(obj.box, e.box);
  }
}

void Draw_Object(SceneObject& obj) {
  for (Vertex& v : obj.vertices) {
    v.projected = v.world;
    Project_Point(v.projected);
  }
  // The object's style stays in force after the call.
  SetLineStyle(obj.lineSettings.lineStyle, obj.lineSettings.upattern, obj.lineSettings.thickness);
  obj.box = ScreenBox{};
  for (Edge& e : obj.edges) {
    e.shown = Is_Line(e.kind);
    if (!e.shown) continue;
    Draw_Edge(e);
    Widen_Box(obj.box, e.box);
  }
  Draw_Silhouettes(obj);
}

void Erase_Object(SceneObject& obj) {
  if (!View().Wire_Frame) {
    for (Polygon& p : obj.polygons) {
      const std::uint8_t colour = p.colour1;
      p.colour1 = 0;
      Fill_Polygon(p, 1);
      p.colour1 = colour;
    }
    return;
  }
  // Solid lines of the object's thickness, over the last picture: the
  // vertices keep the projection they were drawn with.
  SetLineStyle(solidLine, 0, obj.lineSettings.thickness);
  for (Edge& e : obj.edges) {
    if (!e.shown) continue;
    const std::uint8_t colour = e.colour;
    e.colour = 0;
    Draw_Edge(e);
    e.colour = colour;
  }
  // Repair what the erased lines crossed in the other solids, in the solid
  // style just set.
  for (const auto& other : Object_List()) {
    if (other.get() == &obj || !Boxes_Overlap(obj.box, other->box)) continue;
    for (Edge& e : other->edges) {
      if (e.shown && Boxes_Overlap(obj.box, e.box)) Draw_Edge(e);
    }
  }
}
