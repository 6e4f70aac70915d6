// The graphics operations of the platform, under their published names.
//
// Everything draws into the active page of one software framebuffer of palette
// indices; the display chosen at start (see display.h) shows the visual page.
// Pixel coordinates are relative to the current viewport's top-left corner,
// x right, y down. They are taken as 32-bit integers and clipped exactly: no
// call ever touches a pixel outside the framebuffer, whatever its arguments.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Error codes left for GraphResult (and in InitGraph's driver on failure).
inline constexpr int grOk = 0;
inline constexpr int grNoInitGraph = -1;
inline constexpr int grNotDetected = -2;
inline constexpr int grInvalidMode = -10;
inline constexpr int grError = -11;

// Adapter numbers reported by DetectGraph and InitGraph.
inline constexpr int adapterCga = 1;
inline constexpr int adapterMcga = 2;
inline constexpr int adapterEga = 3;
inline constexpr int adapterEga64 = 4;
inline constexpr int adapterEgaMono = 5;
inline constexpr int adapterHercMono = 7;
inline constexpr int adapterAtt400 = 8;
inline constexpr int adapterVga = 9;
inline constexpr int adapterPc3270 = 10;

// Line styles of SetLineStyle.
inline constexpr unsigned solidLine = 0;
inline constexpr unsigned dottedLine = 1;
inline constexpr unsigned centerLine = 2;
inline constexpr unsigned dashedLine = 3;
inline constexpr unsigned userBitLine = 4;

// Fill patterns of SetFillStyle (0 fills with the background colour).
inline constexpr int emptyFill = 0;
inline constexpr int solidFill = 1;

struct ViewPortType {
  int x1 = 0;  // screen pixels, inclusive
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  bool clip = false;
};

struct LineSettingsType {
  std::uint16_t lineStyle = 0;
  std::uint16_t upattern = 0;
  std::uint16_t thickness = 0;
};

struct PointType {
  int x = 0;  // viewport pixels
  int y = 0;
};

// Start and stop. driver 0 asks for detection; on failure driver holds the
// (negative) error code, which GraphResult also reports.
void InitGraph(int& driver, int& mode, std::string_view path);
void DetectGraph(int& driver, int& mode);
void CloseGraph();
int GraphResult();  // the last error code; reading it resets it to grOk
std::string GraphErrorMsg(int code);

int GetMaxX();
int GetMaxY();
int GetMaxColor();
void GetAspectRatio(std::uint16_t& xasp, std::uint16_t& yasp);

// Viewport in screen pixels, corners included; with clip on, drawing is cut
// at its edges, with clip off at the screen's.
void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
void GetViewSettings(ViewPortType& viewport);
void ClearViewPort();
void ClearDevice();  // the whole active page to colour 0; the viewport stays

void SetActivePage(int page);
void SetVisualPage(int page);

void SetColor(int colour);
int GetColor();
void SetLineStyle(unsigned lineStyle, unsigned pattern, unsigned thickness);
void GetLineSettings(LineSettingsType& settings);
void SetFillStyle(int pattern, int colour);

void Line(int x1, int y1, int x2, int y2);
// Inside in the fill style, then the outline in the current colour and style.
void FillPoly(int count, const PointType* points);

// Our own, beyond the published operations:
// The fill of FillPoly and FillOnly becomes an ordered dither of two colours:
// `level` of every 16 pixels (0 to 16, spread evenly) in colour, the others
// in back, until the next SetFillStyle or SetFillShade.
void SetFillShade(int level, int colour, int back);
// FillPoly's inside, the same pixels, without its outline.
void FillOnly(int count, const PointType* points);
// FillOnly, except that those of the kept pixels (viewport) that show colour 0
// keep it: pixels of lines drawn before that this fill is to leave.
void FillOnlyKeeping(int count, const PointType* points, int kept, const PointType* keptPoints);
void PutPixel(int x, int y, int colour);
int GetPixel(int x, int y);  // of the active page; 0 outside the screen

// Text in the 8 x 8 font, top-left corner at the point.
int TextHeight(std::string_view text);
int TextWidth(std::string_view text);
void MoveTo(int x, int y);
int GetX();
int GetY();
void OutText(std::string_view text);  // at the current position, which moves behind the text
void OutTextXY(int x, int y, std::string_view text);
