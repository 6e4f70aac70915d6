// OFF, the format of the polyhedra collections: an optional header word, the
// counts line "vertices faces [edges]", one vertex a line (x y z, then
// normals, colours or texture coordinates, all ignored), one face a line
// ("n i1 ... in" and an optional colour to the line's end).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "models/limits.h"
#include "models/readers.h"
#include "models/text_cursor.h"

namespace {

// What one token says as a header word. A default-made value, with matched false, is the answer
// for a token that is none.
struct OffHeaderWord {
  bool matched = false;
  bool fourDimensions = false;  // 4OFF: a homogeneous fourth coordinate
  bool anyDimensions = false;   // nOFF: the dimension on a line of its own
  std::string_view firstCount;  // digits run on after "OFF"
};

// Strips the optional prefixes in the fixed order ST, C, N, 4, n, then demands OFF with nothing
// but digits after it. "STCN4OFF" matches with fourDimensions set; "NCOFF" does not, as C is tried
// before N. "OFF8" matches and leaves "8" in firstCount, while "OFFx" is no header word.
OffHeaderWord Parse_Header_Word(std::string_view token) {
  OffHeaderWord word;
  // Works on token by reference: a hit shortens it, so the next prefix is tested against what is
  // left, and a miss changes nothing.
  auto take = [&token](std::string_view prefix) {
    if (!token.starts_with(prefix)) return false;
    token.remove_prefix(prefix.size());
    return true;
  };
  take("ST");
  take("C");
  take("N");
  word.fourDimensions = take("4");
  word.anyDimensions = take("n");
  if (!take("OFF")) return {};
  for (const char c : token)
    if (c < '0' || c > '9') return {};
  word.matched = true;
  // A view into the caller's text, not a copy, so it is valid only as long as that text is.
  word.firstCount = token;
  return word;
}

// The colour after a face's indices: nothing, one colour-map index (which
// has no map here, so it is ignored), or 3 or 4 numbers, reals 0-1 when one
// of them is written with a '.', integers 0-255 otherwise. Alpha is checked
// and dropped.
bool Read_Face_Colour(TextCursor& cursor, std::optional<MeshColour>& colour, ReadError& error) {
  std::string_view tokens[4];
  std::size_t count = 0;
  // A fifth token is not stored: it only sets count to 5, which ends the loop and stands for "too
  // many" below.
  while (count < 5) {
    const std::string_view token = Next_Token(cursor);
    if (token.empty()) break;
    if (count == 4)
      count = 5;
    else
      tokens[count++] = token;
  }
  if (count == 0) return true;
  // A map index leaves colour empty, so the face counts as one without a colour, but the token
  // must still be an integer.
  if (count == 1) {
    std::int64_t index = 0;
    const NumberStatus status = Parse_Integer(tokens[0], index);
    if (status != NumberStatus::ok)
      return Fail(error, cursor.line, Number_Problem(status, "colour-map index", tokens[0]));
    return true;
  }
  if (count == 2 || count == 5)
    return Fail(error, cursor.line,
                "face colour of " + std::string(count == 2 ? "2" : "more than 4") +
                    " numbers: expected 3 or 4, or one colour-map index");
  // One '.' decides for the whole colour: "1 0.5 0" is read as reals and gives 255, 128, 0, while
  // "1 0 0" is read as integers and gives a red of 1.
  bool reals = false;
  for (std::size_t i = 0; i < count; ++i)
    reals = reals || tokens[i].find('.') != std::string_view::npos;
  std::uint8_t channels[4] = {};
  for (std::size_t i = 0; i < count; ++i) {
    if (reals) {
      double value = 0;
      const NumberStatus status = Parse_Real(tokens[i], value);
      if (status != NumberStatus::ok)
        return Fail(error, cursor.line, Real_Problem(status, "colour component", tokens[i]));
      // Keeps value * 255 within 0 to 255, so that the rounded result fits a byte.
      if (value < 0 || value > 1)
        return Fail(error, cursor.line,
                    "colour component " + Quoted(tokens[i]) + " is out of range: 0 to 1");
      channels[i] = static_cast<std::uint8_t>(std::lround(value * 255));
    } else {
      std::int64_t value = 0;
      const NumberStatus status = Parse_Integer(tokens[i], value);
      // An integer too large for 64 bits is still a number, so it is left to the range message
      // below.
      if (status != NumberStatus::ok && status != NumberStatus::outOfRange)
        return Fail(error, cursor.line, Number_Problem(status, "colour component", tokens[i]));
      if (status == NumberStatus::outOfRange || value < 0 || value > 255)
        return Fail(error, cursor.line,
                    "colour component " + Quoted(tokens[i]) + " is out of range: 0 to 255");
      channels[i] = static_cast<std::uint8_t>(value);
    }
  }
  colour = MeshColour{channels[0], channels[1], channels[2]};
  return true;
}

// The noun only shapes the message. On failure count keeps the value it had.
bool Read_Count(std::string_view token, std::string_view noun, std::size_t line,
                std::uint64_t& count, ReadError& error) {
  std::int64_t value = 0;
  const NumberStatus status = Parse_Integer(token, value);
  if (status != NumberStatus::ok || value < 0)
    return Fail(error, line,
                status == NumberStatus::ok
                    ? std::string(noun) + ' ' + Quoted(token) + " is negative"
                    : Number_Problem(status, noun, token));
  count = static_cast<std::uint64_t>(value);
  return true;
}

// A file shorter than its counts is told at the counts line, which is where
// the file and its content disagree.
bool Ends_Early(ReadError& error, std::size_t countsLine, std::uint64_t read, std::uint64_t count,
                std::string_view things) {
  return Fail(error, countsLine,
              "file ends after " + std::to_string(read) + " of the " + std::to_string(count) + ' ' +
                  std::string(things) + " the counts line gives");
}

// Read_Off has held count against Max_Points before this runs, so the loop has no limit test of
// its own.
bool Read_Vertices(TextCursor& cursor, std::size_t countsLine, std::uint64_t count, Mesh& mesh,
                   ReadError& error) {
  for (std::uint64_t v = 0; v < count; ++v) {
    if (!Skip_Empty_Lines(cursor))
      return Ends_Early(error, countsLine, v, count, count == 1 ? "vertex" : "vertices");
    Vec3 point;
    if (!Read_Point(cursor, point, error)) return false;
    mesh.points.push_back(point);
    Next_Line(cursor);
  }
  return true;
}

// The vertices have to be read first, as each index is checked against their number. faceEnds
// holds running totals of corners: a triangle followed by a quad gives 3 and 7.
bool Read_Faces(TextCursor& cursor, std::size_t countsLine, std::uint64_t count, Mesh& mesh,
                ReadError& error) {
  const std::uint64_t points = mesh.points.size();
  for (std::uint64_t f = 0; f < count; ++f) {
    if (!Skip_Empty_Lines(cursor))
      return Ends_Early(error, countsLine, f, count, count == 1 ? "face" : "faces");
    std::uint64_t corners = 0;
    if (!Read_Count(Next_Token(cursor), "corner count", cursor.line, corners, error)) return false;
    // Every index takes at least two bytes, a blank and a digit.
    if (corners > (Bytes_Left(cursor) + 1) / 2)
      return Fail(error, cursor.line,
                  "face of " + std::to_string(corners) + " corners, more than the " +
                      std::to_string(Bytes_Left(cursor)) + " bytes left can hold");
    // The test above has bounded corners by the bytes left, so this sum cannot wrap around.
    if (mesh.corners.size() + corners > Max_Corners)
      return Fail(error, cursor.line,
                  Over_Limit(mesh.corners.size() + corners, "corners", Max_Corners));
    for (std::uint64_t k = 0; k < corners; ++k) {
      const std::string_view token = Next_Token(cursor);
      // An empty token means that the line has ended: the indices of a face have to stand on one
      // line, and k tells how many were found.
      if (token.empty())
        return Fail(error, cursor.line,
                    "face of " + std::to_string(corners) + " corners: expected " +
                        std::to_string(corners) + " indices, found " + std::to_string(k));
      std::int64_t index = 0;
      const NumberStatus status = Parse_Integer(token, index);
      if (status != NumberStatus::ok && status != NumberStatus::outOfRange)
        return Fail(error, cursor.line, Number_Problem(status, "vertex index", token));
      // Indices count from 0: with 8 vertices, 0 to 7 are accepted and 8 is refused.
      if (status == NumberStatus::outOfRange || index < 0 ||
          static_cast<std::uint64_t>(index) >= points)
        return Fail(error, cursor.line,
                    "vertex index " + Quoted(token) + " is out of range: " +
                        (points == 0 ? std::string("the file has no vertices")
                                     : "0 to " + std::to_string(points - 1)));
      mesh.corners.push_back(static_cast<std::uint32_t>(index));
    }
    mesh.faceEnds.push_back(static_cast<std::uint32_t>(mesh.corners.size()));
    std::optional<MeshColour> colour;
    if (!Read_Face_Colour(cursor, colour, error)) return false;
    // Colours are kept only once a face has one; the faces before it get none.
    if (colour || !mesh.colours.empty()) {
      // faceEnds already includes this face, so one less is the number of faces before it. If the
      // third face is the first with a colour, two empty entries are put in front; after that the
      // resize changes nothing, and a face without a colour adds an empty entry of its own.
      mesh.colours.resize(mesh.faceEnds.size() - 1);
      mesh.colours.push_back(colour);
    }
    Next_Line(cursor);
  }
  if (!mesh.colours.empty()) mesh.colours.resize(mesh.faceEnds.size());
  return true;
}

}  // namespace

// Shares one definition of the header word with Read_Off. 4OFF and nOFF match too, so such files
// reach that reader and are refused with the exact reason.
bool Is_Off_Header_Word(std::string_view token) {
  return Parse_Header_Word(token).matched;
}

// Goes through header word, counts line, vertices and faces in that order. token ends up holding
// the vertex count however the file begins: "OFF8 6 12", "OFF 8 6 12", OFF on a line of its own,
// or no header word at all.
bool Read_Off(std::string_view text, Mesh& mesh, ReadError& error) {
  TextCursor cursor = Make_Text_Cursor(text, true);
  if (!Skip_Empty_Lines(cursor)) return Fail(error, 0, "no counts line");
  std::string_view token = Next_Token(cursor);
  if (token == "appearance")
    return Fail(error, cursor.line, "Geomview appearance blocks are not read");
  const OffHeaderWord word = Parse_Header_Word(token);
  if (word.matched) {
    // Refused before any count is read: after nOFF the next number would be the dimension, not the
    // vertex count.
    if (word.fourDimensions || word.anyDimensions)
      return Fail(error, cursor.line,
                  "header word " + Escaped(token.substr(0, token.size() - word.firstCount.size())) +
                      (word.anyDimensions ? ": vertices of n dimensions are not read"
                                          : ": vertices of 4 dimensions are not read"));
    token = word.firstCount;
    if (token.empty()) {
      token = Next_Token(cursor);
      if (token == "BINARY") return Fail(error, cursor.line, "binary OFF is not read");
      // The counts line may follow the header word on its own line.
      if (token.empty()) {
        Next_Line(cursor);
        if (!Skip_Empty_Lines(cursor)) return Fail(error, 0, "no counts line");
        token = Next_Token(cursor);
      }
    }
  } else if (token.empty() || !(token[0] >= '0' && token[0] <= '9')) {
    return Fail(error, cursor.line,
                "expected the header word OFF or the counts line, found " + Quoted(token));
  }

  // Noted only now, as the counts may stand on a later line than the header word. Read_Vertices
  // and Read_Faces get it for their messages about a file that ends early.
  const std::size_t countsLine = cursor.line;
  std::uint64_t vertices = 0;
  std::uint64_t faces = 0;
  std::uint64_t edges = 0;
  if (!Read_Count(token, "vertex count", countsLine, vertices, error)) return false;
  token = Next_Token(cursor);
  if (token.empty())
    return Fail(error, countsLine, "expected the counts of vertices, faces and edges, found 1");
  if (!Read_Count(token, "face count", countsLine, faces, error)) return false;
  // The edge count is not used, and some writers leave it out.
  token = Next_Token(cursor);
  if (!token.empty() && !Read_Count(token, "edge count", countsLine, edges, error)) return false;
  if (!At_Line_End(cursor))
    return Fail(error, countsLine,
                "expected the counts of vertices, faces and edges, found more than 3 numbers");
  // The limits come before the sum below: with a count near the top of 64 bits, vertices * 6 could
  // wrap around and look small.
  if (vertices > Max_Points)
    return Fail(error, countsLine, Over_Limit(vertices, "vertices", Max_Points));
  if (faces > Max_Faces) return Fail(error, countsLine, Over_Limit(faces, "faces", Max_Faces));
  Next_Line(cursor);
  // A vertex takes at least 6 bytes ("0 0 0\n"), a face 2 ("0\n"), the last
  // line one less without its line end.
  const std::uint64_t needed = vertices * 6 + faces * 2;
  // For 8 vertices and 6 faces needed is 60, so 59 bytes are enough. This keeps a short file with
  // large counts from reserving memory it cannot fill. needed - 1 cannot wrap, since needed is at
  // least 2 in this branch.
  if (needed > Bytes_Left(cursor) + 1)
    return Fail(error, countsLine,
                Counted(vertices, "vertex", "vertices") + " and " +
                    Counted(faces, "face", "faces") + " need at least " +
                    std::to_string(needed - 1) + " bytes, " + std::to_string(Bytes_Left(cursor)) +
                    " are left");

  mesh.points.reserve(vertices);
  mesh.faceEnds.reserve(faces);
  if (!Read_Vertices(cursor, countsLine, vertices, mesh, error)) return false;
  if (!Read_Faces(cursor, countsLine, faces, mesh, error)) return false;
  // Empty lines may follow the last face, but a further token means that the file holds more than
  // its counts line says.
  if (Skip_Empty_Lines(cursor))
    return Fail(error, cursor.line,
                "more than the " + Counted(faces, "face", "faces") + " the counts line gives");
  return true;
}
