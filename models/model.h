// A model file's mesh made ready for the store: placed in the scene and its
// faces cut into pieces the painter can take. Done before graphics start, so
// that a model that cannot be shown never opens a window.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/matrix.h"
#include "models/edge_classes.h"
#include "models/mesh.h"
#include "models/placement.h"

// At most this many models make one scene (the object table's solids).
inline constexpr int maxModels = 5;

// How the user asks for models to be drawn.
struct ModelLook {
  Real creaseAngle = defaultCreaseAngle;  // degrees, 0 to 180: 0 makes every edge a line
  bool flat = false;                      // faces in their flat colours, not shaded
};

struct Model {
  std::string name;  // the status line's: the file's stem, printable ASCII, at most 10
  // Every point of the file, placed (world); faces convex and planar with 3
  // to 255 corners, the first three spanning the plane; colours, when the
  // file has them, one a piece, taken from its face.
  Mesh pieces;
  // The kind of the side ending at each corner of the pieces, in the order
  // of pieces.corners (Classify_Sides).
  std::vector<EdgeKind> sideKinds;
  // Whether each piece is a further piece of the file face the one before it
  // was cut from: all pieces of one face are shaded alike.
  std::vector<bool> samePiece;
  FaceLook look = FaceLook::shaded;  // a flat look at crease angle 0 is the outlined one
  Vec3 centre;           // world: the centre of the placed points' box, the slot's position
  PointMapping mapping;  // how the file's points were placed
  ModelLook madeWith;    // the look it was made ready for, again for a version read again
};

// The farthest a point of a version read again may lie from its model's
// place (world units): a file grown beyond reason is refused, not drawn.
inline constexpr Real maxReplacedReach = 1e6;

// Places mesh as model index (1..count) of count and cuts its faces. file
// names the model in messages. On refusal (all points at one place, no face
// left, a face too large to cut) returns false with message set to one line
// "file: ..."; otherwise appends a line "file: ..." to warnings for each
// kind of face that was dropped or cut in a way worth knowing. Edges of
// faces meeting at look's crease angle or more are creases. With keep, the
// points are placed as keep says (another version of a file read before)
// and refused beyond maxReplacedReach.
bool Prepare_Model(const Mesh& mesh, std::string_view file, int index, int count, Model& model,
                   std::string& message, std::vector<std::string>& warnings,
                   const ModelLook& look = {}, const PointMapping* keep = nullptr);

// The status line's name of the model in the file at path: its stem, every
// byte outside printable ASCII (a character of UTF-8 as a whole) as "?",
// cut to 10 characters.
std::string Model_Name(std::string_view path);
