/*
 * Paints the scene's objects with a recorder watching, derives visible and hidden segments from
 * the record, and turns them into SVG or HPGL text. The segments stay in viewport pixels until a
 * page is fitted, so one SceneLines can serve several requests without another painting. When no
 * page fits, the caller gets no text.
 */
#include "lines/scene_lines.h"

#include <cstdint>
#include <vector>

#include "hidden/painter.h"
#include "lines/paint_record.h"
#include "platform/graphics.h"
#include "scene/store.h"

SceneLines Lines_Of_Scene() {
  std::vector<SceneObject*> objects;
  for (const auto& obj : Object_List())
    objects.push_back(obj.get());
  PaintRecord record;
  Watch_Hidden_Objects(objects, record);
  ViewPortType port;
  GetViewSettings(port);
  std::uint16_t xAspect = 1;
  std::uint16_t yAspect = 1;
  GetAspectRatio(xAspect, yAspect);
  SceneLines scene;
  // Both viewport corners are inside the picture: x from 0 to 639 makes a width of 640.
  scene.width = port.x2 - port.x1 + 1;
  scene.height = port.y2 - port.y1 + 1;
  // A zero yAspect would make the ratio infinite or undefined, so the pixels then count as square.
  scene.pixelAspect = yAspect != 0 ? static_cast<double>(xAspect) / yAspect : 1.0;
  scene.forcedPaints = record.Forced_Paints();
  scene.lines = Find_Visible_Lines(record, scene.width, scene.height);
  return scene;
}

std::optional<PlotPage> Page_For(const SceneLines& scene, const LinesRequest& request) {
  const std::optional<PaperMap> map =
      Fit_On_Paper(request.paper, request.margin, scene.width, scene.height, scene.pixelAspect);
  if (!map) return std::nullopt;
  return PlotPage{request.paper, *map, request.pen};
}

namespace {

std::vector<PlotPath> Paths_On_Paper(const std::vector<PictureSegment>& segments,
                                     const PaperMap& map) {
  std::vector<PlotSegment> onPaper;
  onPaper.reserve(segments.size());
  const auto place = [&map](PicturePoint p) {
    // With left 10 and scaleX 0.5, a point at x 40 lands at 30 on the paper.
    return PlotPoint{map.left + p.x * map.scaleX, map.top + p.y * map.scaleY};
  };
  for (const PictureSegment& s : segments)
    onPaper.push_back({place(s.a), place(s.b)});
  return Plot_Paths(onPaper);
}

}  // namespace

PlotDrawing Plot_Drawing(const SceneLines& scene, const PaperMap& map, bool hiddenLines) {
  PlotDrawing drawing;
  drawing.visible = Paths_On_Paper(scene.lines.visible, map);
  // Kept apart from the paths because hidden lines may be asked for and still come out empty.
  drawing.withHidden = hiddenLines;
  if (hiddenLines) drawing.hidden = Paths_On_Paper(scene.lines.hidden, map);
  return drawing;
}

std::optional<std::string> Lines_File_Text(const SceneLines& scene, const LinesRequest& request) {
  const std::optional<PlotPage> page = Page_For(scene, request);
  if (!page) return std::nullopt;
  const PlotDrawing drawing = Plot_Drawing(scene, page->map, request.hiddenLines);
  return request.format == PlotFormat::svg ? Plot_Svg(drawing, *page) : Plot_Hpgl(drawing, *page);
}
