// The demo scene: the eye's start and the five solids, built face by face.
// While Wire_Frame is on, every solid is drawn as it is built.
#pragma once

#include <cstdint>
#include <numbers>

#include "geometry/matrix.h"

inline constexpr Real Pi = std::numbers::pi;

// Each maker adds the faces of one solid to the current object of the store.

// The side of a cylinder with its axis along z: base circle of radius r about
// (x0, y0) in the plane z = z0, height 2r, n faces (n <= 20), no end faces.
void Make_Cylinder(Real x0, Real y0, Real z0, Real r, std::int16_t n);
// A dome over the plane y = y0 with its pole at (x0, y0 + r, z0): n rings of
// 2n faces (n <= 15), no base face.
void Make_Hemisphere(Real x0, Real y0, Real z0, Real r, std::int16_t n);
// A house standing on y = y0: 2s wide, s/2 to the eaves, s to the ridge,
// 2s deep, the ridge along z.
void Make_House(Real x0, Real y0, Real z0, Real s);
// One rectangle in the plane of constant x.
void Make_Rectangle(Real x, Real y1, Real z1, Real y2, Real z2);
// A square pyramid standing on y = y0: base of side s centred on (x0, z0),
// apex s above the base centre.
void Make_Pyramid(Real x0, Real y0, Real z0, Real s);

// Fills the object table and builds the five solids, or the models in use
// (Use_Models), in the plain line style; the default object is current
// afterwards.
void Build_Scene();
