// solids-mesa-faces: the faces of a scene of model files, placed and seen as
// solids-snapshot --model shows them, drawn by Mesa's software OpenGL
// (OSMesa) with a depth buffer: the yardstick for the hidden-line view of
// large meshes. Starts the viewer's scene on the in-memory display, takes its
// faces and view, and times the drawing alone (clear, draw, finish).
//
//   solids-mesa-faces [--repeat N] MODEL...
//
// Prints the faces, the triangles and the best and mean time of N drawings
// (10 unless told); exit code 0, 1 when Mesa cannot draw, 2 on bad arguments
// or a model that cannot be shown. LP_NUM_THREADS sets Mesa's threads.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <GL/gl.h>
#include <GL/osmesa.h>

#include "geometry/view.h"
#include "hidden/library.h"
#include "models/load_models.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/memory_display.h"
#include "scene/store.h"
#include "viewer/object_table.h"
#include "viewer/screen.h"

namespace {

using Clock = std::chrono::steady_clock;

// Triangles of the scene's faces, each face a fan from its first corner, in
// world coordinates, with the face's outside colour as a grey.
struct Triangles {
  std::vector<float> points;
  std::vector<float> colours;
  long faces = 0;
};

Triangles Scene_Triangles() {
  Triangles t;
  for (const auto& obj : Object_List()) {
    for (const Polygon& p : obj->polygons) {
      ++t.faces;
      const float grey = static_cast<float>(p.colour1 % 16) / 15.0F;
      for (std::size_t k = 2; k < p.corners.size(); ++k) {
        for (const Vertex* v : {p.corners[0], p.corners[k - 1], p.corners[k]}) {
          t.points.insert(t.points.end(),
                          {static_cast<float>(v->world.x), static_cast<float>(v->world.y),
                           static_cast<float>(v->world.z)});
          t.colours.insert(t.colours.end(), {grey, grey, grey});
        }
      }
    }
  }
  return t;
}

// The program's projection (viewport pixels x = Centre_X + x / z, y down,
// depth z from 1.0 to far) as OpenGL's: the view transform as the model-view
// matrix (a row-vector matrix is OpenGL's column-major array as it is) and a
// projection onto the viewport of width by height.
void Set_Program_View(int width, int height, double far) {
  const ViewState& view = View();
  const Matrix3& m = view.View_Matrix;
  const Vec3& t = view.View_Offset;
  const double modelView[16] = {m[0], m[1], m[2], 0, m[3], m[4], m[5], 0,
                                m[6], m[7], m[8], 0, t.x,  t.y,  t.z,  1};
  const double w = width;
  const double h = height;
  const double near = 1.0;
  const double projection[16] = {2 / w,
                                 0,
                                 0,
                                 0,
                                 0,
                                 -2 / h,
                                 0,
                                 0,
                                 2 * view.Centre_X / w - 1,
                                 1 - 2 * view.Centre_Y / h,
                                 (far + near) / (far - near),
                                 1,
                                 0,
                                 0,
                                 -2 * far * near / (far - near),
                                 0};
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixd(projection);
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixd(modelView);
}

// The largest depth of any corner, for the far plane.
double Farthest() {
  double far = 2.0;
  for (const auto& obj : Object_List()) {
    for (const Vertex& v : obj->vertices) {
      Vec3 p = v.world;
      Project_Point(p);
      far = std::max(far, p.z);
    }
  }
  return far * 1.01;
}

int Usage() {
  std::fputs("usage: solids-mesa-faces [--repeat N] MODEL...\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int repeat = 10;
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--repeat" && i + 1 < argc) {
      const std::string_view number = argv[++i];
      const auto [end, error] =
          std::from_chars(number.data(), number.data() + number.size(), repeat);
      if (error != std::errc{} || end != number.data() + number.size() || repeat < 1) {
        return Usage();
      }
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage();
    } else {
      paths.emplace_back(arg);
    }
  }
  if (paths.empty()) return Usage();
  std::vector<Model> models;
  std::string message;
  std::vector<std::string> warnings;
  if (!Load_Model_Files(paths, models, message, warnings)) {
    std::fprintf(stderr, "solids-mesa-faces: %s\n", message.c_str());
    return 2;
  }

  // The program's start with these models, as solids-snapshot makes it.
  MemoryDisplay display("vga");
  Reset_Graphics();
  Use_Display(display);
  Reset_Object_Table();
  Reset_Screen();
  Use_Models(models);
  Init_Library();
  Init_Screen();
  ViewPortType port;
  GetViewSettings(port);
  const int width = port.x2 - port.x1 + 1;
  const int height = port.y2 - port.y1 + 1;
  const double far = Farthest();
  const Triangles triangles = Scene_Triangles();

  OSMesaContext context = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr);
  std::vector<unsigned char> buffer(static_cast<std::size_t>(width) * height * 4);
  if (context == nullptr ||
      !OSMesaMakeCurrent(context, buffer.data(), GL_UNSIGNED_BYTE, width, height)) {
    std::fputs("solids-mesa-faces: OSMesa cannot draw here\n", stderr);
    return 1;
  }
  glViewport(0, 0, width, height);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glShadeModel(GL_FLAT);
  Set_Program_View(width, height, far);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, triangles.points.data());
  glColorPointer(3, GL_FLOAT, 0, triangles.colours.data());
  const auto count = static_cast<GLsizei>(triangles.points.size() / 3);

  double best = 1e30;
  double total = 0;
  for (int i = 0; i < repeat; ++i) {
    const auto start = Clock::now();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLES, 0, count);
    glFinish();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    best = std::min(best, ms);
    total += ms;
  }
  long covered = 0;
  for (std::size_t i = 0; i < buffer.size(); i += 4)
    covered += buffer[i + 3] != 0 && (buffer[i] | buffer[i + 1] | buffer[i + 2]) != 0;
  std::printf("faces %ld, triangles %d, pixels drawn %ld, best %.2f ms, mean %.2f ms of %d\n",
              triangles.faces, count / 3, covered, best, total / repeat, repeat);
  OSMesaDestroyContext(context);
  CloseGraph();
  Reset_Graphics();
  return 0;
}
