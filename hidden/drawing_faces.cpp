/*
 * Turns scene objects, or a linked list of faces, into the flat arrays of a drawing, and single
 * faces back into list entries. Collection projects an object's vertices first and notes each
 * one's index in the vertex itself, so that polygons can be stored as runs of indices. Records
 * refer to one another by number because the arrays move as they grow. Cuts append their pieces
 * through the same functions.
 */
#include "hidden/drawing_faces.h"

#include <cassert>

#include "geometry/view.h"
#include "scene/silhouettes.h"

// Grows the four arrays indexed by face number together, so the old size is the new face's index
// in each. depths and origins are left to the collection: a face added by a cut has no entry
// there.
FaceNumber DrawingFaces::Add_Face() {
  const auto face = static_cast<FaceNumber>(core.size());
  bounds.emplace_back();
  core.emplace_back();
  looks.emplace_back();
  next.push_back(noFace);
  return face;
}

void DrawingFaces::Reserve_Faces(std::size_t faces) {
  bounds.reserve(faces);
  core.reserve(faces);
  looks.reserve(faces);
  next.reserve(faces);
  depths.reserve(faces);
  if (named) origins.reserve(faces);
}

// The append may move the whole array before p is read, so p must not refer into vertices.
std::uint32_t DrawingFaces::Add_Vertex(const Vec3& p) {
  DrawVertex& v = vertices.emplace_back();
  v.world = p;
  v.projected = p;
  Project_Point(v.projected);
  return static_cast<std::uint32_t>(vertices.size() - 1);
}

void DrawingFaces::Measure(FaceNumber face) {
  FaceCore& c = core[face];
  assert(c.corners > 0 && "a face has at least one corner");
  const std::uint32_t* k = corner.data() + c.firstCorner;
  FaceBounds& b = bounds[face];
  const Vec3& first = vertices[k[0]].projected;
  b.minX = b.maxX = first.x;
  b.minY = b.maxY = first.y;
  for (std::uint32_t i = 1; i < c.corners; ++i) {
    const Vec3& p = vertices[k[i]].projected;
    if (b.minX > p.x) b.minX = p.x;
    if (b.maxX < p.x) b.maxX = p.x;
    if (b.minY > p.y) b.minY = p.y;
    if (b.maxY < p.y) b.maxY = p.y;
  }
  c.moved = false;
}

void Collect_Faces(DrawingFaces& d, SceneObject& object) {
  ViewPortType port;
  GetViewSettings(port);
  // Numbers go on from the objects collected before: with 100 vertices stored, this object's first
  // one gets 100. The corner runs below are built from these numbers.
  auto number = static_cast<std::uint32_t>(d.vertices.size());
  for (Vertex& v : object.vertices) {
    v.projected = v.world;
    Project_Point(v.projected);
    v.drawn = number++;
    d.vertices.push_back({v.world, v.projected});
  }
  // A mesh of triangles has a polygon for every three sides.
  d.Reserve_Faces(d.Faces() + object.sides.size() / 3);
  d.corner.reserve(d.corner.size() + object.sides.size());
  d.sides.reserve(d.sides.size() + object.sides.size());
  const std::size_t firstFace = d.Faces();
  PolygonsAhead ahead(object);
  const Vec3& eye = View().Eye_Pos;
  const bool silhouettes = object.silhouettes;
  if (silhouettes) Clear_Seen(object);
  const bool shaded = object.look == FaceLook::shaded;
  // The pieces of a face of the file come one after another, its first one
  // last: those collected wait for its light.
  std::vector<FaceNumber> waiting;
  int polygons = 0;
  for (const Polygon& q : object.polygons) {
    // Counted before the skips below, so that an origin's number refers to the object's polygons,
    // not to the faces kept.
    ++polygons;
    ahead.Step();
    // A polygon without corners has nothing to draw or to measure.
    if (q.corners.empty()) continue;
    const auto first = static_cast<std::uint32_t>(d.corner.size());
    // An object made without side records has none for its faces.
    Edge* const* sides = Sides_Of(object, q);
    for (std::size_t k = 0; k < q.count(); ++k) {
      d.corner.push_back(q.corners[k]->drawn);
      d.sides.push_back(sides != nullptr ? sides[k] : nullptr);
    }
    FaceBounds b;
    FaceDepth z;
    const Vec3& p0 = d.vertices[d.corner[first]].projected;
    b.minX = b.maxX = p0.x;
    b.minY = b.maxY = p0.y;
    z.minZ = z.maxZ = p0.z;
    for (std::size_t k = 1; k < q.count(); ++k) {
      const Vec3& p = d.vertices[d.corner[first + k]].projected;
      if (b.minX > p.x) b.minX = p.x;
      if (b.maxX < p.x) b.maxX = p.x;
      if (b.minY > p.y) b.minY = p.y;
      if (b.maxY < p.y) b.maxY = p.y;
      if (z.minZ > p.z) z.minZ = p.z;
      if (z.maxZ < p.z) z.maxZ = p.z;
    }
    const bool outside = Outside_View(b.minX, b.minY, b.maxX, b.maxY, z.maxZ, port);
    const bool further = shaded && !object.samePiece.empty() && object.samePiece[q.firstSide];
    const bool lightsOthers = shaded && !further && !waiting.empty();
    if (outside) {
      d.corner.resize(first);
      d.sides.resize(first);
      // A polygon out of view is still examined when its seen side matters to the silhouettes or
      // waiting pieces need its light; it then leaves further down without taking a face number.
      if (!silhouettes && !lightsOthers) continue;
    }
    Plane plane;
    bool edgeOn = false;
    const std::uint8_t side = Seen_Side(q, eye, plane, edgeOn);
    if (silhouettes) Mark_Seen(object, q, side);
    std::uint8_t light = 0;
    if (shaded) {
      light = Headlight(q, plane, eye);
      // If pieces C, B and A of one face arrive in that order, A being the first piece, C and B
      // wait with their own light until A's replaces it here.
      if (!further) {
        for (const FaceNumber piece : waiting)
          d.looks[piece].light = light;
        waiting.clear();
      }
    }
    if (outside) continue;
    const FaceNumber face = d.Add_Face();
    if (shaded && further) waiting.push_back(face);
    d.bounds[face] = b;
    // One push for each face added here keeps depths in step with the face numbers, as long as no
    // cut has added a face yet.
    d.depths.push_back(z);
    FaceCore& c = d.core[face];
    c.firstCorner = first;
    c.corners = static_cast<std::uint32_t>(q.count());
    c.side = side;
    c.plane = plane;
    c.edgeOn = edgeOn;
    d.looks[face] = {&q,   q.colour1,        q.colour2,   q.pattern1, q.pattern2,
                     true, sides != nullptr, object.look, light};
    // The count runs from the newest polygon until the loop below turns it round: of 5 polygons,
    // the one met first has 1 here and ends as 5 + 1 - 1 = 5.
    if (d.named) d.origins.push_back({&object, polygons});
  }
  // The object's polygons run newest first; polygon n counts from the oldest.
  for (std::size_t face = firstFace; face < d.origins.size(); ++face)
    d.origins[face].polygon = polygons + 1 - d.origins[face].polygon;
}

// Writes into the source records too: slot and drawn are renumbered for this drawing, replacing
// what an earlier one left there. On false, d holds only the faces before the repeated one.
bool Drawing_Of(const FaceList& list, DrawingFaces& d) {
  d = DrawingFaces{};
  // Each entry's number is noted in its slot, each vertex's in its own field:
  // a number that leads back to the same record is a record met before.
  std::vector<const FaceEntry*> entries;
  std::vector<const Vertex*> copied;
  FaceNumber before = noFace;
  for (FaceEntry* f = list.get(); f != nullptr; f = f->next.get()) {
    // In a list A, B, A the second visit finds slot 0 and entries[0] == A, which ends the walk. A
    // stale slot fails the comparison of addresses.
    if (f->slot < entries.size() && entries[f->slot] == f) return false;
    const FaceNumber face = d.Add_Face();
    f->slot = face;
    entries.push_back(f);
    if (before == noFace) {
      d.head = face;
    } else {
      d.next[before] = face;
    }
    before = face;
    d.bounds[face] = {f->minX, f->minY, f->maxX, f->maxY};
    FaceCore& c = d.core[face];
    c.plane = f->plane;
    c.side = f->side;
    c.edgeOn = f->edgeOn;
    c.moved = f->moved;
    c.firstCorner = static_cast<std::uint32_t>(d.corner.size());
    if (f->polygon == nullptr) continue;
    const Polygon& p = *f->polygon;
    d.looks[face] = {&p,   p.colour1,           p.colour2, p.pattern1, p.pattern2,
                     true, f->sides != nullptr, f->look,   f->light};
    const std::vector<Vertex*>& corners = f->polygon->corners;
    c.corners = static_cast<std::uint32_t>(corners.size());
    for (std::size_t k = 0; k < corners.size(); ++k) {
      Vertex* v = corners[k];
      if (v->drawn >= copied.size() || copied[v->drawn] != v) {
        v->drawn = static_cast<std::uint32_t>(copied.size());
        copied.push_back(v);
        d.vertices.push_back({v->world, v->projected});
      }
      d.corner.push_back(v->drawn);
      d.sides.push_back(f->sides != nullptr ? f->sides[k] : nullptr);
    }
  }
  return true;
}

// The reference returned is to a member that the next call overwrites. Its sides point into d,
// whose arrays must not grow while the entry is in use.
const FaceEntry& EntryOfFace::Make(const DrawingFaces& d, FaceNumber face, bool wholeAsMade) {
  const FaceCore& c = d.core[face];
  const FaceBounds& b = d.bounds[face];
  const FaceLooks& looks = d.looks[face];
  entry_.minX = b.minX;
  entry_.minY = b.minY;
  entry_.maxX = b.maxX;
  entry_.maxY = b.maxY;
  entry_.moved = c.moved;
  entry_.edgeOn = c.edgeOn;
  entry_.side = c.side;
  entry_.slot = face;
  entry_.plane = c.plane;
  entry_.sides = looks.withSides ? d.sides.data() + c.firstCorner : nullptr;
  entry_.look = looks.look;
  entry_.light = looks.light;
  // Cutting clears whole, so a cut face takes the copy below, as its original polygon no longer
  // has its corners.
  if (wholeAsMade && looks.whole) {
    entry_.polygon = looks.polygon;
    return entry_;
  }
  polygon_.colour1 = looks.colour1;
  polygon_.colour2 = looks.colour2;
  polygon_.pattern1 = looks.pattern1;
  polygon_.pattern2 = looks.pattern2;
  // Room is kept from face to face: the vertices first, then the pointers.
  vertices_.resize(c.corners);
  polygon_.corners.resize(c.corners);
  for (std::uint32_t k = 0; k < c.corners; ++k) {
    const DrawVertex& v = d.vertices[d.corner[c.firstCorner + k]];
    vertices_[k].world = v.world;
    vertices_[k].projected = v.projected;
    // Set anew for every face, because the resize may have moved the vertices.
    polygon_.corners[k] = &vertices_[k];
  }
  entry_.polygon = &polygon_;
  return entry_;
}
