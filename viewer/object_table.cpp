/*
 * Holds the selectable entries, the face styles and the model list in one static record, handed
 * out by reference or span. A reset empties the whole record, so models are set and styles filled
 * after it; until then both sides of a style read as pattern 0, colour 0.
 */
#include "viewer/object_table.h"

#include <cassert>

#include "geometry/view.h"

namespace {

// The viewer's two tables: one record for the whole module.
struct ObjectTables {
  std::array<ObjectSlot, slotCount> objectTable;
  std::array<FaceStyle, styleCount> styleTable;  // style k at index k - 1
  std::span<const Model> models;                 // none: the built-in scene
};

ObjectTables tables;

// Fill patterns wrap after the last predefined one before the user pattern.
constexpr int patternLimit = 12;

}  // namespace

std::array<ObjectSlot, slotCount>& Object_Table() {
  return tables.objectTable;
}

const FaceStyle& Style_Table(int k) {
  assert(k >= 1 && k <= styleCount && "face styles are numbered 1 to 12");
  return tables.styleTable[static_cast<std::size_t>(k - 1)];
}

// With maxColour 3, styles 1 to 3 get pattern 1 and styles 4 to 6 pattern 2, ending with style 12
// at pattern 4, colour 3. With maxColour 1 the pattern moves on at every style, and style 12 is
// back at pattern 1.
void Fill_Style_Table(int maxColour) {
  int colour = 1;
  int pattern = 1;
  for (FaceStyle& style : tables.styleTable) {
    style.pattern = static_cast<std::int16_t>(pattern);
    style.colour = static_cast<std::int16_t>(colour);
    ++colour;
    if (colour > maxColour) {
      colour = 1;
      ++pattern;
      if (pattern == patternLimit) pattern = 1;
    }
  }
}

void Set_Styles(int a, int b) {
  const FaceStyle& side1 = Style_Table(a);
  const FaceStyle& side2 = Style_Table(b);
  Set_Face_Style(static_cast<std::uint8_t>(side1.pattern), static_cast<std::uint8_t>(side1.colour),
                 static_cast<std::uint8_t>(side2.pattern), static_cast<std::uint8_t>(side2.colour));
}

void Use_Models(std::span<const Model> models) {
  assert(models.size() <= static_cast<std::size_t>(maxModels) && "at most 5 models");
  tables.models = models;
}

std::span<const Model> Scene_Models() {
  return tables.models;
}

int Solid_Count() {
  return tables.models.empty() ? slotCount - 1 : static_cast<int>(tables.models.size());
}

// The solid pointers become null without deleting their objects, which belong to the store.
void Reset_Object_Table() {
  tables = ObjectTables{};
}
