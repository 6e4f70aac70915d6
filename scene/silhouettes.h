// Silhouettes: the smooth edges between a polygon whose side 1 the eye sees
// and one whose side 2 it sees. They change as the eye or the solid moves, so
// each view finds them anew.
#pragma once

#include <cstdint>

#include "scene/store.h"

// Forgets which ways obj's edges were seen.
void Clear_Seen(SceneObject& obj);
// Notes on the edges of p's sides that p is seen from side (1 or 2).
void Mark_Seen(const SceneObject& obj, const Polygon& p, std::uint8_t side);
// Clear_Seen, then Mark_Seen for every polygon of obj as seen from eye.
void Find_Silhouettes(SceneObject& obj, const Vec3& eye);

// A smooth edge seen one way only: its two faces, taken the way the first of
// them runs round, are seen from opposite sides, so that the surface turns
// away from the eye there. (Two faces that run the edge the same way are wound
// against each other, which the way each runs it undoes.)
inline bool Is_Silhouette(const Edge& e) {
  return e.kind == EdgeKind::smooth && (e.seen == 1 || e.seen == 2);
}
// Whether e is drawn in the view its marks were found in.
inline bool Is_Drawn_Line(const Edge& e) {
  return Is_Line(e.kind) || Is_Silhouette(e);
}
