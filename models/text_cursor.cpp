/*
 * Splits text into blank-separated tokens in place, moving a cursor through bytes it does not own.
 * Tokens are views into that text, so it must outlive them. Skipping blanks stops at a newline,
 * which only Next_Line or a line join passes; Next_Token therefore stays on its line, while the
 * any-line forms call Next_Line for more. Every newline passed must also raise the line number,
 * since error messages report it.
 */
#include "models/text_cursor.h"

#include <string>

namespace {

bool Is_Blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// A backslash that ends a line joins the next one to it (OBJ). Returns the
// bytes the join takes, 0 where there is none.
std::size_t Join_At(const TextCursor& cursor) {
  // The cursor must not be at its end here, as the byte is read unchecked.
  if (!cursor.lineJoins || *cursor.at != '\\') return 0;
  const std::size_t left = static_cast<std::size_t>(cursor.end - cursor.at);
  if (left >= 2 && cursor.at[1] == '\n') return 2;
  if (left >= 3 && cursor.at[1] == '\r' && cursor.at[2] == '\n') return 3;
  return 0;
}

void Skip_Blanks(TextCursor& cursor) {
  while (cursor.at != cursor.end) {
    if (Is_Blank(*cursor.at)) {
      ++cursor.at;
    } else if (const std::size_t join = Join_At(cursor); join != 0) {
      cursor.at += join;
      ++cursor.line;
    } else {
      break;
    }
  }
}

}  // namespace

TextCursor Make_Text_Cursor(std::string_view text, bool hashComments, bool lineJoins) {
  return TextCursor{text.data(), text.data() + text.size(), 1, hashComments, lineJoins};
}

bool At_Line_End(TextCursor& cursor) {
  Skip_Blanks(cursor);
  return cursor.at == cursor.end || *cursor.at == '\n' ||
         (cursor.hashComments && *cursor.at == '#');
}

std::string_view Next_Token(TextCursor& cursor) {
  if (At_Line_End(cursor)) return {};
  const char* start = cursor.at;
  // A '#' inside a token does not end it: with hashComments, "1#2" is one token, but "1 #2" gives
  // "1" and then a line end.
  while (cursor.at != cursor.end && *cursor.at != '\n' && !Is_Blank(*cursor.at) &&
         Join_At(cursor) == 0)
    ++cursor.at;
  return {start, static_cast<std::size_t>(cursor.at - start)};
}

void Next_Line(TextCursor& cursor) {
  while (cursor.at != cursor.end && *cursor.at != '\n') {
    // A comment ending in a joining backslash takes the next line with it.
    if (const std::size_t join = Join_At(cursor); join != 0) {
      cursor.at += join;
      ++cursor.line;
    } else {
      ++cursor.at;
    }
  }
  if (cursor.at != cursor.end) {
    ++cursor.at;
    ++cursor.line;
  }
}

bool Skip_Empty_Lines(TextCursor& cursor) {
  while (At_Line_End(cursor)) {
    // At_Line_End also holds at the end of the text, where Next_Line cannot move, so without this
    // test the loop would not finish.
    if (cursor.at == cursor.end) return false;
    Next_Line(cursor);
  }
  return true;
}

std::string_view Next_Token_Any_Line(TextCursor& cursor) {
  if (!Skip_Empty_Lines(cursor)) return {};
  return Next_Token(cursor);
}

std::size_t Message_Line(const TextCursor& cursor) {
  // Past line 1 the cursor has passed a line end, so a byte lies before it.
  if (cursor.at == cursor.end && cursor.line > 1 && cursor.end[-1] == '\n') return cursor.line - 1;
  return cursor.line;
}

bool Read_Point(TextCursor& cursor, Vec3& point, ReadError& error) {
  double xyz[3] = {};
  for (int k = 0; k < 3; ++k) {
    const std::string_view token = Next_Token(cursor);
    if (token.empty())
      return Fail(error, cursor.line, "expected 3 coordinates, found " + std::to_string(k));
    const NumberStatus status = Parse_Real(token, xyz[k]);
    if (status != NumberStatus::ok)
      return Fail(error, cursor.line, Real_Problem(status, "coordinate", token));
  }
  // Set only once all three have parsed, so a failure leaves point unchanged.
  point = Vec3{xyz[0], xyz[1], xyz[2]};
  return true;
}

bool Equals_Ignoring_Case(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}
