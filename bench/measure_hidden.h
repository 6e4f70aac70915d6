// One way to time a hidden-line drawing for every benchmark of the painter:
// the drawing (collecting the faces included) against the tests' depth buffer
// of the same faces, measured in the same iteration, with the painter's
// counters.
#pragma once

#include <span>
#include <vector>

#include <benchmark/benchmark.h>

#include "hidden/painter.h"
#include "models/model.h"
#include "scene/store.h"

// A painter's entry point: the program's own, or the plain scan of the tests.
using Painter = void (*)(FaceList list, PaintCounts& counts);

// Times paint (Draw_Hidden unless told) on the faces of objects as the
// benchmark's manual time; reports the depth buffer's time, the ratio, the
// processor time of the drawing (steadier than the wall on a busy machine)
// and the counters of the last drawing.
void Measure_Hidden(benchmark::State& state, const std::vector<SceneObject*>& objects,
                    Painter paint = nullptr);

// The program's start on an in-memory VGA display, with the demo scene or
// the models, then Measure_Hidden on every object of the scene.
void Measure_Scene(benchmark::State& state, std::span<const Model> models = {},
                   Painter paint = nullptr);
