// A cursor over a text file, line by line and token by token, in place: a
// token is a run of bytes other than blanks; the line ends at '\n' ('\r' is
// a blank, so CR LF files read as LF ones). Where comments are on, a token
// that starts with '#' starts a comment to the line's end (OFF, OBJ); where
// line joins are on, a backslash at a line's end joins the next line (OBJ).
#pragma once

#include <cstddef>
#include <string_view>

#include "geometry/matrix.h"
#include "models/read_error.h"

struct TextCursor {
  const char* at;
  const char* end;
  std::size_t line = 1;  // of at, counted from 1
  bool hashComments = true;
  bool lineJoins = false;
};

TextCursor Make_Text_Cursor(std::string_view text, bool hashComments, bool lineJoins = false);

// The next token on the current line, or empty at the line's end (or a
// comment's start); the cursor stays on the line.
std::string_view Next_Token(TextCursor& cursor);

// Whether only blanks or a comment are left on the current line.
bool At_Line_End(TextCursor& cursor);

// Moves to the start of the next line (or the end of the text).
void Next_Line(TextCursor& cursor);

// Moves over lines that hold only blanks or a comment, to the first token of
// the next line with one; false at the end of the text.
bool Skip_Empty_Lines(TextCursor& cursor);

// The next token on this or a later line, or empty at the end of the text.
std::string_view Next_Token_Any_Line(TextCursor& cursor);

// The line to name in a message about where the cursor is: at the end of a
// text that ends with a line end, its last line, not the empty one after it.
std::size_t Message_Line(const TextCursor& cursor);

inline std::size_t Bytes_Left(const TextCursor& cursor) {
  return static_cast<std::size_t>(cursor.end - cursor.at);
}

// Three coordinates on the current line, each checked by Parse_Real:
// "expected 3 coordinates, found 2" when the line ends early.
bool Read_Point(TextCursor& cursor, Vec3& point, ReadError& error);

// ASCII letters of either case alike (keywords, extensions, "NaN").
bool Equals_Ignoring_Case(std::string_view a, std::string_view b);
