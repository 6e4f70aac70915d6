// The in-memory display: its key script, its end, and its record of calls.
#include <stdexcept>

#include "platform/keyboard.h"
#include "raster_fixture.h"

namespace {

using Script = RasterTest;

TEST_F(Script, KeysComeInOrderAndKeyPressedDoesNotTakeThem) {
  // The length is passed because the text holds a zero byte; without it the view would end after
  // 'a'. Together with the two single keys that makes five, and '\x48' below is the 72 pushed
  // here.
  display_.Push_Keys(std::string_view("a\0H", 3));
  display_.Push_Key(0);
  display_.Push_Key(72);
  EXPECT_TRUE(KeyPressed());
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(display_.Keys_Left(), 5U);
  for (const unsigned char expected : {'a', '\0', 'H', '\0', '\x48'})
    EXPECT_EQ(ReadKey(), expected);
  EXPECT_EQ(display_.Keys_Left(), 0U);
}

TEST_F(Script, AskingForAKeyWhenNoneIsLeftEndsTheScript) {
  display_.Push_Key('q');
  EXPECT_EQ(ReadKey(), 'q');
  // An empty script throws instead of waiting, since no key could ever arrive and the test would
  // hang. Asking with KeyPressed ends it in the same way.
  EXPECT_THROW(ReadKey(), ScriptEnded);
  EXPECT_THROW(KeyPressed(), ScriptEnded);
}

TEST_F(Script, RecordsEveryCallWithItsArgumentsAndResults) {
  display_.Start_Recording();
  display_.Push_Key(0);
  SetVisualPage(1);
  Line(10, 20, 30, 40);
  const PointType corners[] = {{1, 2}, {3, 4}, {5, 6}};
  FillPoly(3, corners);
  OutTextXY(0, 8, "say \"hi\"");
  SetLineStyle(dashedLine, 0, 1);
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 0);
  GetMaxX();
  EXPECT_EQ(GraphResult(), grOk);
  // Arguments follow the name, and a result follows an arrow. A polygon is written as its count
  // and then its coordinates, and quotes inside text are escaped. Push_Key leaves no entry, as it
  // feeds the script and is not a graphics call.
  const std::vector<std::string> expected = {
      "SetVisualPage 1",        "Line 10 20 30 40",
      "FillPoly 3 1 2 3 4 5 6", "OutTextXY 0 8 \"say \\\"hi\\\"\"",
      "SetLineStyle 3 0 1",     "KeyPressed -> 1",
      "ReadKey -> 0",           "GetMaxX -> 639",
      "GraphResult -> 0"};
  EXPECT_EQ(display_.Calls(), expected);
  display_.Clear_Calls();
  EXPECT_TRUE(display_.Calls().empty());
}

TEST_F(Script, ALongDrawingIsShownOnlyAtTheNextWaitAndLeavesNoRecord) {
  // The window shows a long drawing as it goes; in memory nothing happens.
  display_.Start_Recording();
  // The key must be there before ReadKey below, which would otherwise throw and not reach the
  // point where the dirty mark is cleared.
  display_.Push_Key('x');
  for (int i = 0; i < 10'000; ++i)
    Line(i % 640, 0, 639 - i % 640, 479);
  EXPECT_TRUE(Screen().visualDirty);
  EXPECT_EQ(display_.Calls().size(), 10'000U);
  EXPECT_EQ(ReadKey(), 'x');
  EXPECT_FALSE(Screen().visualDirty);
}

TEST_F(Script, RecordsNothingUntilAskedTo) {
  Line(1, 2, 3, 4);
  EXPECT_TRUE(display_.Calls().empty());
}

TEST(MemoryAdapters, AnUnknownNameIsAnErrorNotAMissingAdapter) {
  // Names are matched by case: "vga" is an adapter, "VGA" is not. "none" is a valid name that
  // stands for a machine where detection finds nothing.
  EXPECT_THROW(MemoryDisplay("VGA"), std::invalid_argument);
  EXPECT_EQ(MemoryDisplay("none").Detect(), nullptr);
  EXPECT_EQ(MemoryDisplay().Detect()->number, adapterVga);
}

}  // namespace
