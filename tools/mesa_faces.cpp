// solids-mesa-faces: the faces of a scene of model files, placed and seen as
// solids-snapshot --model shows them, drawn by Mesa's software OpenGL
// (OSMesa) with a depth buffer: the yardstick for the hidden-line view of
// large meshes. Starts the viewer's scene on the in-memory display, takes its
// faces and view, and times the drawing alone (clear, draw, finish).
//
//   solids-mesa-faces [--repeat N] MODEL...
//   solids-mesa-faces --tones MODEL...
//
// Prints the faces, the triangles and the best and mean time of N drawings
// (10 unless told); exit code 0, 1 when Mesa cannot draw, 2 on bad arguments
// or a model that cannot be shown. LP_NUM_THREADS sets Mesa's threads.
// With --tones each face is drawn in the grey of its headlight (the cosine
// between its normal and the direction from the eye to its centre), and the
// program's own hidden-line view is drawn beside it: prints the correlation
// of the mean luminance of their 4 x 4 pixel blocks that the model wholly
// covers. Then the lines of both views against the edges that should be
// lines (borders, creases, non-manifold edges and silhouettes; in the
// hidden-line view those Mesa's depth buffer shows): the share of the line
// pixels over the model within 1.5 pixels of such an edge, the share of
// those edges' length with a line pixel within 1.5 pixels, and the line
// pixels' share of the pixels the model covers.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <GL/gl.h>
#include <GL/osmesa.h>

#include "geometry/view.h"
#include "hidden/faces.h"
#include "hidden/library.h"
#include "models/load_models.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/memory_display.h"
#include "scene/draw.h"
#include "scene/plane.h"
#include "scene/silhouettes.h"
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

// The cosine between a polygon's normal and the direction from the eye to
// the centre of its corners, unsigned.
float Headlight_Grey(const Polygon& p) {
  Plane plane;
  bool edgeOn = false;
  Seen_Side(p, View().Eye_Pos, plane, edgeOn);
  return static_cast<float>(Headlight(p, plane, View().Eye_Pos)) / 255.0F;
}

Triangles Scene_Triangles(bool tones) {
  Triangles t;
  for (const auto& obj : Object_List()) {
    for (const Polygon& p : obj->polygons) {
      ++t.faces;
      const float grey = tones ? Headlight_Grey(p) : static_cast<float>(p.colour1 % 16) / 15.0F;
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
  std::fputs("usage: solids-mesa-faces [--repeat N | --tones] MODEL...\n", stderr);
  return 2;
}

// Luminance of an adapter colour, 0 to 1 (Rec. 709 weights on the values).
double Luminance(const Rgb& c) {
  return (0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b) / 255.0;
}

// Pearson's correlation of the 4 x 4 blocks' mean luminance: the program's
// hidden-line view on the active page against Mesa's grey picture (RGBA,
// bottom row first), over the blocks whose 16 pixels Mesa drew.
double Tone_Correlation(const std::vector<unsigned char>& mesa, int width, int height,
                        const ViewPortType& port) {
  const Framebuffer& screen = Screen();
  std::vector<double> ours;
  std::vector<double> theirs;
  for (int by = 0; by + 4 <= height; by += 4) {
    for (int bx = 0; bx + 4 <= width; bx += 4) {
      double a = 0;
      double b = 0;
      bool covered = true;
      for (int y = by; y < by + 4 && covered; ++y) {
        for (int x = bx; x < bx + 4; ++x) {
          const std::size_t at =
              (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x)) *
              4;
          if (mesa[at + 3] == 0) {
            covered = false;
            break;
          }
          b += mesa[at] / 255.0;
          const int colour = screen.Pixel(screen.activePage, x + port.x1, y + port.y1);
          a += Luminance(screen.adapter->palette[static_cast<std::size_t>(colour)]);
        }
      }
      if (!covered) continue;
      ours.push_back(a / 16);
      theirs.push_back(b / 16);
    }
  }
  const double n = static_cast<double>(ours.size());
  double ma = 0;
  double mb = 0;
  for (std::size_t i = 0; i < ours.size(); ++i) {
    ma += ours[i] / n;
    mb += theirs[i] / n;
  }
  double sab = 0;
  double saa = 0;
  double sbb = 0;
  for (std::size_t i = 0; i < ours.size(); ++i) {
    sab += (ours[i] - ma) * (theirs[i] - mb);
    saa += (ours[i] - ma) * (ours[i] - ma);
    sbb += (theirs[i] - mb) * (theirs[i] - mb);
  }
  std::printf("blocks %zu, ", ours.size());
  return saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : 0;
}

// The depth (program's z) of Mesa's depth buffer value d with near 1 and far.
double Buffer_Depth(float d, double far) {
  const double a = (far + 1.0) / (far - 1.0);
  const double b = -2.0 * far / (far - 1.0);
  return b / (2.0 * d - 1.0 - a);
}

struct LineFigures {
  long linePixels = 0;    // over the model
  long nearEdges = 0;     // of them, within 1.5 px of an edge that should be a line
  long samples = 0;       // points every half pixel along those edges
  long samplesLined = 0;  // of them, with a line pixel within 1.5 px
  long modelPixels = 0;
};

// The lines on the active page (colour 0 in the hidden-line view, drawn over
// a white page, so that a line against the background is seen too; any
// other colour in the wire-frame) against the edges that should be lines, every half pixel along
// them; in the hidden-line view only the points the depth buffer shows (nothing nearer within a
// pixel).
LineFigures Line_Figures(bool hidden, const std::vector<unsigned char>& mesa,
                         const std::vector<float>& depth, int width, int height,
                         const ViewPortType& port, double far) {
  const Framebuffer& screen = Screen();
  const auto at = [&](int x, int y) {
    return static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
  };
  const auto covered = [&](int x, int y) { return mesa[at(x, y) * 4 + 3] != 0; };
  std::vector<bool> line(static_cast<std::size_t>(width) * height);
  std::vector<bool> nearEdge(line.size());
  LineFigures f;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      f.modelPixels += covered(x, y) ? 1 : 0;
      const int colour = screen.Pixel(screen.activePage, x + port.x1, y + port.y1);
      line[at(x, y)] = hidden ? colour == 0 : colour != 0;
    }
  }
  std::vector<std::pair<double, double>> points;
  for (const auto& obj : Object_List()) {
    for (const Edge& e : obj->edges) {
      if (!Is_Drawn_Line(e)) continue;
      const Vec3& a = e.end1->world;
      const Vec3& b = e.end2->world;
      Vec3 pa = a;
      Vec3 pb = b;
      Project_Point(pa);
      Project_Point(pb);
      if (pa.z < 1.0 || pb.z < 1.0) continue;
      const int steps = 1 + static_cast<int>(2 * std::hypot(pb.x - pa.x, pb.y - pa.y));
      for (int k = 0; k <= steps; ++k) {
        const double t = static_cast<double>(k) / steps;
        Vec3 p{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
        Project_Point(p);
        const int px = static_cast<int>(std::lround(p.x));
        const int py = static_cast<int>(std::lround(p.y));
        if (px < 0 || py < 0 || px >= width || py >= height) continue;
        if (hidden) {
          bool shown = false;
          for (int dy = -1; dy <= 1 && !shown; ++dy) {
            for (int dx = -1; dx <= 1 && !shown; ++dx) {
              const int x = px + dx;
              const int y = py + dy;
              if (x < 0 || y < 0 || x >= width || y >= height) continue;
              shown = !covered(x, y) || Buffer_Depth(depth[at(x, y)], far) >= p.z * (1 - 1e-3);
            }
          }
          if (!shown) continue;
        }
        points.emplace_back(p.x, p.y);
      }
    }
  }
  for (const auto& [x, y] : points) {
    ++f.samples;
    bool lined = false;
    for (int py = static_cast<int>(y) - 2; py <= static_cast<int>(y) + 2; ++py) {
      for (int px = static_cast<int>(x) - 2; px <= static_cast<int>(x) + 2; ++px) {
        if (px < 0 || py < 0 || px >= width || py >= height) continue;
        if (std::hypot(px - x, py - y) > 1.5) continue;
        nearEdge[at(px, py)] = true;
        lined = lined || line[at(px, py)];
      }
    }
    f.samplesLined += lined ? 1 : 0;
  }
  for (std::size_t i = 0; i < line.size(); ++i) {
    f.linePixels += line[i] ? 1 : 0;
    f.nearEdges += line[i] && nearEdge[i] ? 1 : 0;
  }
  return f;
}

void Print_Lines(const char* view, const LineFigures& f) {
  std::printf(
      "%s: line pixels %ld near an edge %.4f, edge length lined %.4f, lines of model %.4f\n", view,
      f.linePixels, f.linePixels > 0 ? static_cast<double>(f.nearEdges) / f.linePixels : 1.0,
      f.samples > 0 ? static_cast<double>(f.samplesLined) / f.samples : 1.0,
      f.modelPixels > 0 ? static_cast<double>(f.linePixels) / f.modelPixels : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  int repeat = 10;
  bool tones = false;
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--tones") {
      tones = true;
      repeat = 1;
    } else if (arg == "--repeat" && i + 1 < argc) {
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
  const Triangles triangles = Scene_Triangles(tones);

  OSMesaContext context = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr);
  std::vector<unsigned char> buffer(static_cast<std::size_t>(width) * height * 4);
  if (context == nullptr ||
      !OSMesaMakeCurrent(context, buffer.data(), GL_UNSIGNED_BYTE, width, height)) {
    std::fputs("solids-mesa-faces: OSMesa cannot draw here\n", stderr);
    return 1;
  }
  glViewport(0, 0, width, height);
  glClearColor(0, 0, 0, 0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glShadeModel(GL_FLAT);
  Set_Program_View(width, height, far);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, triangles.points.data());
  glColorPointer(3, GL_FLOAT, 0, triangles.colours.data());
  // Colours of three parts take alpha 1, over the cleared 0: the model's cover.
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
  if (tones) {
    // The program's own hidden-line view of the same scene, as H shows it,
    // over white: no tone is colour 0, so every pixel in it is a line.
    Set_Modes(true, View().Perspective);
    ClearViewPort();
    SetFillStyle(solidFill, 15);
    const PointType page[] = {{0, 0}, {width, 0}, {width, height}, {0, height}};
    FillOnly(4, page);
    Redraw_All();
    std::printf("tone correlation r %.4f\n", Tone_Correlation(buffer, width, height, port));
    std::vector<float> depth(static_cast<std::size_t>(width) * height);
    glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    Print_Lines("hidden-line view", Line_Figures(true, buffer, depth, width, height, port, far));
    Set_Modes(false, View().Perspective);
    ClearViewPort();
    Redraw_All();
    Print_Lines("wire-frame", Line_Figures(false, buffer, depth, width, height, port, far));
  }
  OSMesaDestroyContext(context);
  CloseGraph();
  Reset_Graphics();
  return 0;
}
