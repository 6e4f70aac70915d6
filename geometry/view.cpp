#include "geometry/view.h"

#include "platform/graphics.h"

namespace {

// The library's one view state: every part projects through it.
struct ViewModule {
  ViewState state;
};

ViewModule view;

}  // namespace

const ViewState& View() {
  return view.state;
}

void Reset_View() {
  view.state = ViewState{};
}

void Set_Viewpoint(Real x, Real y, Real z) {
  view.state.Eye_Pos = {x, y, z};
  view.state.View_Changed = true;
}

// The centre is added at projection time, so the transform stays valid.
void Set_Centre(int x, int y) {
  view.state.Centre_X = x;
  view.state.Centre_Y = y;
}

void Set_Window(Real width) {
  view.state.Window_Width = width;
  view.state.View_Changed = true;
}

void Set_Modes(bool hidden, bool perspective) {
  view.state.Wire_Frame = !hidden;
  if (perspective != view.state.Perspective) view.state.View_Changed = true;
  view.state.Perspective = perspective;
}

void Set_Face_Style(std::uint8_t pattern1, std::uint8_t colour1, std::uint8_t pattern2,
                    std::uint8_t colour2) {
  view.state.Pattern_1 = pattern1;
  view.state.Colour_1 = colour1;
  view.state.Pattern_2 = pattern2;
  view.state.Colour_2 = colour2;
}

void Set_View_Orientation(const Vec3& dir, const Vec3& up) {
  view.state.View_Dir = dir;
  view.state.View_Up = up;
  view.state.View_Changed = true;
}

void Compute_View() {
  ViewState& state = view.state;
  Matrix4 translation = Identity4;
  translation[12] = -state.Eye_Pos.x;
  translation[13] = -state.Eye_Pos.y;
  translation[14] = -state.Eye_Pos.z;
  Matrix4 basis{};
  Basis_Matrix(state.View_Dir, state.View_Up, basis);
  Matrix4 toEye{};
  Mat_Mult(translation, basis, toEye, 4, 4, 4);

  // The scale comes from the graphics state in force now: pixels per world
  // unit at depth 1.0 across, and the pixel aspect down.
  std::uint16_t xasp = 0;
  std::uint16_t yasp = 0;
  GetAspectRatio(xasp, yasp);
  ViewPortType port;
  GetViewSettings(port);
  const Real s = static_cast<Real>(port.x2 - port.x1 + 1) / state.Window_Width;
  SetViewPort(port.x1, port.y1, port.x2, port.y2, true);

  Matrix4 scale = Identity4;
  scale[0] = s;
  scale[5] = (static_cast<Real>(xasp) / static_cast<Real>(yasp)) * s;
  scale[10] = 1.0;
  Matrix4 whole{};
  Mat_Mult(toEye, scale, whole, 4, 4, 4);
  state.View_Matrix = Linear_Part(whole);
  state.View_Offset = Translation_Row(whole);
  state.View_Changed = false;
}

void Project_Point(Vec3& p) {
  if (view.state.View_Changed) Compute_View();
  const ViewState& state = view.state;
  p = Transform_Point(p, state.View_Matrix, state.View_Offset);
  // Depth 1.0 is the near limit: nearer points (and those behind the eye) are
  // left undivided, which keeps them finite and never divides by zero.
  if (state.Perspective && p.z > 1.0) {
    p.x = p.x / p.z;
    p.y = p.y / p.z;
  }
  p.x = static_cast<Real>(state.Centre_X) + p.x;
  p.y = static_cast<Real>(state.Centre_Y) + p.y;
}
