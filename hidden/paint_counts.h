// What one drawing of the painter did, counted: for tests, benchmarks and
// the observers of a drawing.
#pragma once

struct PaintCounts {
  long scans = 0;         // passes over the list from its head
  long comparisons = 0;   // pairs of P and Q looked at
  long overlapTests = 0;  // of them, pairs that needed Faces_Overlap
  long moves = 0;         // Move_To_Front calls
  long splitsOfQ = 0;     // Q split along the head's plane
  long splitsOfP = 0;     // the head split along Q's plane
  long forcedPaints = 0;  // heads drawn after 101 scans without a drawing
  long drawn = 0;         // faces drawn
};
