// Viewpoints of the demo scene that the hidden-line tests look from: the start
// view, views from round about, and eyes inside solids and in faces' planes.
#pragma once

#include <numbers>
#include <vector>

#include "geometry/matrix.h"

struct Viewpoint {
  const char* name;
  Vec3 eye;
  Vec3 angles;
  long leastPixels;  // the view shows at least this much of the scene
};

inline std::vector<Viewpoint> Demo_Viewpoints() {
  constexpr Real quarterTurn = std::numbers::pi / 2;
  return {
      {"start", {0, 0, 30}, {0, 0, 0}, 10000},
      {"fromAboveRight", {12, 14, 22}, {-0.5, 0.4, 0}, 10000},
      {"fromBelowLeft", {-10, -20, 20}, {0.7, -0.3, 0.2}, 10000},
      {"closeToTheHouse", {2, -5, 9}, {0, 0, 0}, 10000},
      {"fromBehind", {0, 0, -30}, {0, std::numbers::pi, 0}, 10000},
      {"insideTheHouse", {0, -5, 2}, {0, 0, 0}, 10000},
      {"insideTheHemisphere", {7, 9, 0}, {0, 0.3, 0}, 10000},
      {"insideTheCylinder", {-7, 7, 3}, {0.2, 0, 0}, 10000},
      {"inThePlanesOfTheFloors", {0, -7, 20}, {0, 0, 0}, 5000},
      {"inThePlaneOfTheRectangle", {15, -7, 20}, {0, 0, 0}, 5000},
      {"inThePlaneOfAGable", {-25, -5, -4}, {0, -quarterTurn, 0}, 5000},
  };
}
