/*
 * Builds faces by hand in a SceneObject and reads fill colours back from recorded drawing calls.
 * Add_Faces goes through Add_Face, whose vertices hold unprojected coordinates until
 * Project_Vertices runs, so that call has to come after the last face is added.
 */
#include "tests/support/make_faces.h"

#include <sstream>

#include "geometry/view.h"
#include "platform/graphics.h"

Polygon& Add_Face(SceneObject& obj, const std::vector<Vec3>& corners, std::uint8_t c1,
                  std::uint8_t c2) {
  // Goes in at the front, so the object lists its faces in the reverse of the order they were
  // added.
  Polygon& p = obj.polygons.emplace_front();
  p.colour1 = c1;
  p.colour2 = c2;
  p.pattern1 = solidFill;
  p.pattern2 = solidFill;
  for (const Vec3& c : corners) {
    Vertex& v = obj.vertices.emplace_front();
    v.world = c;
    v.projected = c;
    p.corners.push_back(&v);
  }
  return p;
}

Polygon& Add_Face(SceneObject& obj, std::initializer_list<Vec3> corners, std::uint8_t c1,
                  std::uint8_t c2) {
  return Add_Face(obj, std::vector<Vec3>(corners), c1, c2);
}

void Project_Vertices(SceneObject& obj) {
  for (Vertex& v : obj.vertices) {
    v.projected = v.world;
    Project_Point(v.projected);
  }
}

std::vector<int> Painted_Colours(const std::vector<std::string>& calls) {
  std::vector<int> colours;
  // Stays -1 for a FillPoly recorded before a SetFillStyle.
  int fill = -1;
  for (const std::string& call : calls) {
    std::istringstream in(call);
    std::string name;
    in >> name;
    if (name == "SetFillStyle") {
      int pattern = 0;
      in >> pattern >> fill;
    } else if (name == "FillPoly") {
      colours.push_back(fill);
    }
  }
  return colours;
}

void Add_Faces(SceneObject& obj, const std::vector<std::vector<Vec3>>& faces) {
  for (std::size_t i = 0; i < faces.size(); ++i) {
    // Colour 0 is left out: face 14 gets 15 and face 15 starts again at 1.
    const auto colour = static_cast<std::uint8_t>(i % 15 + 1);
    Add_Face(obj, faces[i], colour, colour);
  }
}
