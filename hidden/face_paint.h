// How the hidden-line view paints one face: a built-in solid's face filled
// and outlined by FillPoly; a model's filled alone (FillOnly), in its flat
// style or in a tone of its colour lit from the eye, then its lines (the
// sides on border, non-manifold, crease and silhouette edges) in colour 0,
// right after its fill, so that nearer faces still cover them (but for the
// silhouettes' pixels that a face only touches: see LineDepths).
#pragma once

#include <cstdint>

#include "hidden/faces.h"
#include "hidden/line_depths.h"
#include "platform/adapter.h"

// How a face was filled, for the painter's observers.
struct FacePaint {
  std::uint8_t side = 1;  // 1 or 2: the colour and pattern pair of the polygon
  bool outlined = true;   // FillPoly; otherwise FillOnly, then the lines
  int colour = 0;         // the fill colour
  int pattern = 0;        // SetFillStyle's pattern, or -1 for a shade
  int shade = -1;         // SetFillShade's level, or -1
  int back = 0;           // the shade's other colour
  int lines = 0;          // sides drawn as lines after the fill
  int kept = 0;           // line pixels on its outline the fill was to leave
};

// The two colours a shaded face of colour (1 to 15) is dithered between on
// adapter: its dark and bright forms on a 16-colour adapter, never colour 0;
// colour 1 over 0 on a two-colour one.
struct ShadeColours {
  std::uint8_t dark = 0;
  std::uint8_t bright = 1;
};
ShadeColours Shade_Colours(int colour, const Adapter& adapter);

// What painting face draws, with the adapter in force.
FacePaint Face_Paint(const FaceEntry& face);
// Paints face as paint says; a model's face leaves the lines of lines that it
// only touches (LineDepths), and notes its silhouette sides there. Returns
// how many pixels its fill was to leave.
int Paint_Face(const FaceEntry& face, const FacePaint& paint, LineDepths& lines);
