// Key scripts: tokens to the bytes the keyboard delivers.
#include "tools/key_script.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Runs Parse_Key_Script over three tables of token strings. Scripts it must accept are compared as
// the exact bytes they spell, scripts it must refuse by the error and the absence of bytes, and
// pointer scripts step by step through the inputs list.
struct ScriptCase {
  const char* tokens;
  // A std::string because extended keys hold a 0 byte, at which a plain C string would end.
  std::string bytes;
};

// An extended key as two bytes, 0 and then the scan code: Extended(72) is 0, 72. The count
// constructor is needed, since a "\0" literal would convert to an empty string.
std::string Extended(unsigned char scanCode) {
  return std::string(1, '\0') + static_cast<char>(scanCode);
}

// Blanks only separate tokens. The last star starts a repeat count only when a key stands before
// it: "**2" is the star key twice, while a lone "*" is the key itself.
const ScriptCase scriptCases[] = {
    {"", ""},
    {"   ", ""},
    {"1 v H x", "1vHx"},
    {"  3   r  ", "3r"},
    {"<Up>", Extended(72)},
    {"<Down> <Left> <Right>", Extended(80) + Extended(75) + Extended(77)},
    {"<PgUp> <PgDn> <Home> <End> <Ins> <Del>",
     Extended(73) + Extended(81) + Extended(71) + Extended(79) + Extended(82) + Extended(83)},
    {"<Esc> <Enter> <Space>", "\x1B\r "},
    {"<F1> <F10> <F11> <F12>", Extended(59) + Extended(68) + Extended(133) + Extended(134)},
    {"<Up>*3", Extended(72) + Extended(72) + Extended(72)},
    {"x*2 *", "xx*"},
    {"**2", "**"},
    {"<*1 >*1", "<>"},
    {"q*1", "q"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScriptCase.
void PrintTo(const ScriptCase& c, std::ostream* os) {
  *os << '"' << c.tokens << '"';
}

class KeyScriptParse : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(KeyScriptParse, SpellsTheBytes) {
  const KeyScript script = Parse_Key_Script(GetParam().tokens);
  ASSERT_TRUE(script.ok) << script.error;
  EXPECT_EQ(script.bytes, GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Tools, KeyScriptParse, ::testing::ValuesIn(scriptCases));

// A bad token is an error that names it, never a guess.
class KeyScriptReject : public ::testing::TestWithParam<const char*> {};

TEST_P(KeyScriptReject, NamesTheBadToken) {
  // Good tokens on both sides show that one bad token spoils the whole script: even the leading 1
  // leaves no byte.
  const std::string tokens = std::string("1 ") + GetParam() + " 2";
  const KeyScript script = Parse_Key_Script(tokens);
  EXPECT_FALSE(script.ok);
  EXPECT_TRUE(script.bytes.empty());
  // The quotes pin the whole token, blanks included, as in '<Drag 5>'.
  EXPECT_NE(script.error.find(std::string("'") + GetParam() + "'"), std::string::npos)
      << script.error;
}

INSTANTIATE_TEST_SUITE_P(Tools, KeyScriptReject,
                         ::testing::Values("<up>", "<F13>", "<F0>", "ab", "Up", "x*0", "x*", "x*-1",
                                           "x*+2", "<Up>*1x", "*3", "x*100001", "x*99999999999",
                                           "\xC3\xA9", "<Up", "<Drag 5>", "<Drag 5,>",
                                           "<Drag 1,2,3>", "<Move 100001,0>", "<Wheel 0>",
                                           "<Wheel 10001>", "<Wheel x>", "<Press 3,4>",
                                           "<Drag 3,4>*0", "<Drag"));

// Pointer tokens: the steps the memory display takes, keys among them.
using Kind = ScriptInput::Kind;

struct PointerCase {
  const char* tokens;
  std::vector<ScriptInput> inputs;
};

void PrintTo(const PointerCase& c, std::ostream* os) {
  *os << '"' << c.tokens << '"';
}

// A drag unfolds into press, glide and release, and <Wheel 2> into two steps of 1. <Up> takes two
// Key steps, 0 and 72, one for each byte.
const PointerCase pointerCases[] = {
    {"<Drag 320,-32>", {{Kind::Press}, {Kind::Glide, 320, -32}, {Kind::Release}}},
    {"<Press> <Move 3200,0> q <Release>",
     {{Kind::Press}, {Kind::Move, 3200, 0}, {Kind::Key, 'q'}, {Kind::Release}}},
    {"<Move -1,2>*2", {{Kind::Move, -1, 2}, {Kind::Move, -1, 2}}},
    {"<Wheel 2> <Wheel -1>", {{Kind::Wheel, 1}, {Kind::Wheel, 1}, {Kind::Wheel, -1}}},
    {"<Up> <Drag 0,0>",
     {{Kind::Key, 0}, {Kind::Key, 72}, {Kind::Press}, {Kind::Glide}, {Kind::Release}}},
};

class KeyScriptPointer : public ::testing::TestWithParam<PointerCase> {};

TEST_P(KeyScriptPointer, SpellsTheSteps) {
  const KeyScript script = Parse_Key_Script(GetParam().tokens);
  ASSERT_TRUE(script.ok) << script.error;
  // Must stop the test on a mismatch, because the loop indexes both lists by the parsed size.
  ASSERT_EQ(script.inputs.size(), GetParam().inputs.size());
  for (std::size_t i = 0; i < script.inputs.size(); ++i) {
    EXPECT_EQ(script.inputs[i].kind, GetParam().inputs[i].kind) << i;
    EXPECT_EQ(script.inputs[i].x, GetParam().inputs[i].x) << i;
    EXPECT_EQ(script.inputs[i].y, GetParam().inputs[i].y) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Tools, KeyScriptPointer, ::testing::ValuesIn(pointerCases));

}  // namespace
