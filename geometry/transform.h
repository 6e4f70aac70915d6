// Rotations, and the orientation of the eye. Moving and rotating solids lives
// with the object store (scene/), which owns their vertices.
#pragma once

#include "matrix.h"

// M := Ry(ay) * Rx(ax) * Rz(az): about y first, then x, then z, fixed axes.
void Rotation_Matrix(const Vec3& angles, Matrix4& m);
// View_Dir and View_Up := the initial orientation turned by the angles.
void Set_View_Angles(Real ax, Real ay, Real az);
// Turns View_Dir and View_Up by the angles taken in the eye's own frame.
void Turn_View(Real ax, Real ay, Real az);

// The composite transform of Rotate_Object: p -> (p - centre) * R(angles) +
// centre + shift, multiplied out once as p * linear + offset.
void Object_Rotation(const Vec3& angles, const Vec3& centre, const Vec3& shift, Matrix3& linear,
                     Vec3& offset);
