/*
 * Turns painter events into lines of text and hands each to the callback at once, keeping only the
 * face count from Drawing_Starts for the summary. Face_Text finds a face's object in the object
 * table, so names are those the table holds at the time of the event. A value that does not apply
 * is written as a dash, which keeps the later fields in their places.
 */
#include "viewer/paint_trace.h"

#include "platform/join_text.h"
#include "viewer/object_table.h"

namespace {

const char* Settled_Text(Settled settled) {
  switch (settled) {
    case Settled::extentsApart:
      return "extents-apart";
    case Settled::pBehindQ:
      return "p-behind-q";
    case Settled::qInFrontOfP:
      return "q-in-front-of-p";
    case Settled::outlinesApart:
      return "outlines-apart";
    case Settled::conflict:
      // Leaves the switch for the shared return, which also answers for a value outside the cases.
      break;
  }
  return "conflict";
}

const char* Bit(bool value) {
  return value ? "1" : "0";
}

}  // namespace

std::string Face_Text(const FaceName& face) {
  std::string object = "?";
  for (const ObjectSlot& slot : Object_Table()) {
    // The null check keeps a face without an object from matching the viewpoint entry, whose solid
    // is null; such a face stays "?".
    if (slot.solid != nullptr && slot.solid == face.object) object = slot.name;
  }
  return Join_Text(object, ":", std::to_string(face.polygon), face.piece.empty() ? "" : ".",
                   face.piece);
}

void PaintTrace::Drawing_Starts(long faces) {
  faces_ = faces;
}

void PaintTrace::Scan(long number, const FaceName& head) {
  line_(Join_Text("scan ", std::to_string(number), " head ", Face_Text(head)));
}

void PaintTrace::Compare(const FaceName& p, const FaceName& q, const Comparison& how) {
  // Q is tested against P's plane only when P's side did not settle it.
  line_(Join_Text("compare ", Face_Text(p), " ", Face_Text(q), " ", Settled_Text(how.settled),
                  " pEye=", Bit(how.pEye), " pFar=", Bit(how.pFar), " qEye=",
                  how.qTested ? Bit(how.qEye) : "-", " qFar=", how.qTested ? Bit(how.qFar) : "-"));
}

void PaintTrace::Move(const FaceName& q, const FaceName& p, bool bothMarked) {
  line_(Join_Text("move ", Face_Text(q), " ahead-of ", Face_Text(p),
                  bothMarked ? " both-marked" : ""));
}

void PaintTrace::Split(const FaceName& face, const FaceName& alongPlaneOf, const FaceName& kept,
                       const FaceName* piece) {
  line_(Join_Text("split ", Face_Text(face), " along ", Face_Text(alongPlaneOf), " -> ",
                  Face_Text(kept), " ", piece != nullptr ? Face_Text(*piece) : "-"));
}

void PaintTrace::Forced(const FaceName& head) {
  line_(Join_Text("forced ", Face_Text(head)));
}

// Writes one of three forms: an outlined face gives colour and pattern; otherwise a shade of 0 or
// more gives the shade and two colours, a negative one colour and pattern, both with the line
// count.
void PaintTrace::Paint(const FaceName& face, const Polygon& /*polygon*/, const FacePaint& paint) {
  const auto n = [](int value) { return std::to_string(value); };
  const std::string what = Join_Text("paint ", Face_Text(face), " side ", n(paint.side));
  if (paint.outlined) {
    line_(Join_Text(what, " colour ", n(paint.colour), " pattern ", n(paint.pattern)));
    return;
  }
  // Filled alone, then its lines.
  const std::string fill =
      paint.shade >= 0
          ? Join_Text(" shade ", n(paint.shade), " colour ", n(paint.colour), " on ", n(paint.back))
          : Join_Text(" colour ", n(paint.colour), " pattern ", n(paint.pattern));
  const std::string keeping =
      paint.kept > 0 ? Join_Text(" FillOnlyKeeping ", n(paint.kept)) : std::string(" FillOnly");
  line_(Join_Text(what, keeping, fill, " lines ", n(paint.lines)));
}

void PaintTrace::Drawing_Ends(const PaintCounts& counts) {
  const auto n = [](long value) { return std::to_string(value); };
  // Splits are one total for both kinds: 3 of Q and 2 of P give "splits 5".
  line_(Join_Text("summary faces ", n(faces_), " painted ", n(counts.drawn), " scans ",
                  n(counts.scans), " comparisons ", n(counts.comparisons), " overlap-tests ",
                  n(counts.overlapTests), " moves ", n(counts.moves), " splits ",
                  n(counts.splitsOfQ + counts.splitsOfP), " forced ", n(counts.forcedPaints)));
}
