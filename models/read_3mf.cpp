// 3MF's core mesh model: a ZIP package whose start part
// (the one its _rels/.rels names, else 3D/3dmodel.model) is XML, read by
// libxml2's SAX2 push parser as it inflates. Each <object>'s <mesh> (<vertex x y z>, <triangle
// v1 v2 v3>) and <components> with their transforms, placed by the <build>
// items with theirs; a <basematerials> (or a materials extension's
// <colorgroup>) colour of an object or a triangle is its colour. Other
// extensions are not read; an object that holds no triangle is dropped
// with a warning.
#include <cstddef>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <libxml/SAX2.h>
#include <libxml/parser.h>

#include "geometry/matrix.h"
#include "models/instance_transform.h"
#include "models/limits.h"
#include "models/numbers.h"
#include "models/readers.h"
#include "models/text_cursor.h"
#include "models/zip_archive.h"

namespace {

constexpr std::string_view coreNamespace =
    "http://schemas.microsoft.com/3dmanufacturing/core/2015/02";
constexpr std::string_view materialNamespace =
    "http://schemas.microsoft.com/3dmanufacturing/material/2015/02";
constexpr std::string_view relationshipNamespace =
    "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr std::string_view modelRelationship =
    "http://schemas.microsoft.com/3dmanufacturing/2013/01/3dmodel";
constexpr std::string_view defaultStartPart = "3D/3dmodel.model";
// The relationship part is inflated whole into one string, unlike the model part, which streams,
// so its size has a cap of its own: 1,048,576 bytes.
constexpr std::uint64_t maxRelationshipBytes = 1 << 20;

// Serves both a <component> of an object and an <item> of the build. The line is kept because ids
// and combined transforms are checked only after the parse, when the parser can no longer tell
// where an element stood.
struct Component {
  std::uint64_t object = 0;
  Matrix4 transform = Identity4;
  std::size_t line = 0;
};

// The colours run parallel to the triangles: triangle t has its corners at triangles[3t] to
// triangles[3t + 2] and its colour, perhaps none, at colours[t]. Place_Item relies on this when it
// reads colours[t / 3].
struct Object {
  std::size_t line = 0;
  std::vector<Vec3> vertices;
  std::vector<std::uint32_t> triangles;            // three a triangle
  std::vector<std::optional<MeshColour>> colours;  // one a triangle
  std::vector<Component> components;
  // Kept after the object's own colour is resolved, because a triangle with a p1 but no pid looks
  // its colour up here.
  std::optional<std::uint64_t> group;  // the object's colour group (pid), if any
  std::optional<MeshColour> colour;    // the object's own, for triangles without one
  bool hasMesh = false;
};

// What the model part gives, as the parser walks it.
struct ModelPart {
  // A std::map never moves its nodes when others are inserted, so Parse can hold plain pointers to
  // the open object and the open colour group while more are added. A container that relocates its
  // elements would leave them dangling.
  std::map<std::uint64_t, Object> objects;
  std::map<std::uint64_t, std::vector<MeshColour>> colourGroups;
  std::vector<Component> build;  // the build items, as components of the build
};

// One parse, with its handlers' state and the first problem found.
struct Parse {
  // Set by XmlFeed once the parser exists; Line and Stop work through it, so neither may be called
  // before that.
  xmlParserCtxtPtr context = nullptr;
  // The parser keeps one copy of each name: the core namespace, once met,
  // is known by where its copy lies, and every element after by a compare
  // of pointers.
  const xmlChar* coreSpace = nullptr;
  // Null while _rels/.rels is parsed; Start_Element chooses between its two vocabularies by this
  // alone.
  ModelPart* model = nullptr;
  Object* object = nullptr;                  // the <object> open, if any
  std::vector<MeshColour>* group = nullptr;  // the colour group open, if any
  bool inBuild = false;
  std::size_t problemLine = 0;
  // Doubles as the failure flag: empty means that nothing has gone wrong. Stop and Parser_Error
  // write it only while it is empty, so the message kept is of the first cause and not of an error
  // that follows from it.
  std::string problem;
  // For _rels/.rels: the start part's name, when a relationship names it.
  std::optional<std::string> startPart;
};

// "<element>", for messages.
std::string Tag(std::string_view element) {
  std::string tag(1, '<');
  tag.append(element).append(1, '>');
  return tag;
}

// The line the parser has reached, so it is right for an element only while that element's handler
// runs.
std::size_t Line(const Parse& parse) {
  return static_cast<std::size_t>(xmlSAX2GetLineNumber(parse.context));
}

// Records the problem and halts the parser. A handler cannot return a failure to libxml2, so
// XmlFeed::Feed finds it in parse.problem afterwards. The result is always false, which lets a
// bool helper end with "return Stop(...)"; the caller must still return at once, as the handler
// itself runs on.
bool Stop(Parse& parse, std::string text) {
  if (parse.problem.empty()) {
    parse.problem = std::move(text);
    parse.problemLine = Line(parse);
  }
  xmlStopParser(parse.context);
  return false;
}

// libxml2 gives a null namespace for an element that has none; it becomes an empty view here,
// which equals none of the namespaces compared.
std::string_view View(const xmlChar* text) {
  return text == nullptr ? std::string_view() : reinterpret_cast<const char*>(text);
}

// Whether the parser's text is name, read no further than name's length.
bool Names(const xmlChar* text, std::string_view name) {
  // A text shorter than name ends the loop at its terminating zero, which differs from the
  // character expected: for "v" against "v1" the second step compares 0 with '1'. Nothing past the
  // terminator is read.
  for (const char c : name)
    if (*text++ != static_cast<xmlChar>(c)) return false;
  return *text == 0;
}

// An element's attributes as SAX2 gives them: five pointers each (local
// name, prefix, namespace, value, value's end).
struct Attributes {
  const xmlChar** at = nullptr;
  int count = 0;
};

// The attribute of no namespace named name, as 3MF's are.
std::optional<std::string_view> Attribute(const Attributes& attributes, std::string_view name) {
  // The value is not zero-terminated, so its length comes from the two pointers. The view lies in
  // the parser's memory and holds only during the handler call; whatever must last longer has to
  // be copied. An attribute with a prefix has a namespace and is passed over, even if its local
  // name matches.
  for (int i = 0; i < attributes.count; ++i) {
    const xmlChar** attribute = attributes.at + 5 * i;
    if (attribute[2] == nullptr && Names(attribute[0], name))
      return std::string_view(reinterpret_cast<const char*>(attribute[3]),
                              static_cast<std::size_t>(attribute[4] - attribute[3]));
  }
  return std::nullopt;
}

// An attribute that is absent is no failure: the result is true and value stays empty. False means
// that the text was malformed or out of range and the parse is already stopped, so callers only
// have to return.
bool Whole_Attribute(Parse& parse, const Attributes& attributes, std::string_view element,
                     std::string_view name, std::uint64_t limit,
                     std::optional<std::uint64_t>& value) {
  value.reset();
  const std::optional<std::string_view> text = Attribute(attributes, name);
  if (!text) return true;
  std::int64_t number = 0;
  // The sign is tested before the cast, since -1 turned unsigned would be a huge number. With a
  // limit of 4294967295, the text "4294967296" parses well and is refused here.
  if (Parse_Integer(*text, number) != NumberStatus::ok || number < 0 ||
      static_cast<std::uint64_t>(number) > limit)
    return Stop(parse, Tag(element) + " " + std::string(name) + "=" + Quoted(*text) +
                           " is not a whole number from 0 to " + std::to_string(limit));
  value = static_cast<std::uint64_t>(number);
  return true;
}

// Adds to Whole_Attribute that absence is a failure too. The value is written only on success.
bool Required_Whole(Parse& parse, const Attributes& attributes, std::string_view element,
                    std::string_view name, std::uint64_t limit, std::uint64_t& value) {
  std::optional<std::uint64_t> given;
  if (!Whole_Attribute(parse, attributes, element, name, limit, given)) return false;
  if (!given) return Stop(parse, Tag(element) + " without its " + std::string(name));
  value = *given;
  return true;
}

// A missing attribute and a bad number both stop the parse. By Parse_Real's rules 1e39 is refused,
// while 1e-40 arrives as 0.
bool Real_Attribute(Parse& parse, const Attributes& attributes, std::string_view element,
                    std::string_view name, double& value) {
  const std::optional<std::string_view> text = Attribute(attributes, name);
  if (!text) return Stop(parse, Tag(element) + " without its " + std::string(name));
  const NumberStatus status = Parse_Real(*text, value);
  if (status != NumberStatus::ok)
    return Stop(parse, Tag(element) + " " + Real_Problem(status, std::string(name), *text));
  return true;
}

// "#RRGGBB" or "#RRGGBBAA", sRGB; the alpha is dropped.
bool Colour_Attribute(Parse& parse, std::optional<std::string_view> text, std::string_view element,
                      MeshColour& colour) {
  // A missing attribute is read as empty text, which fails the length test below, so it is refused
  // with the same message as a malformed one. The length is tested before value[0] is looked at.
  const std::string_view value = text.value_or("");
  const auto hex = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  bool valid = (value.size() == 7 || value.size() == 9) && value[0] == '#';
  for (std::size_t i = 1; valid && i < value.size(); ++i)
    valid = hex(value[i]) >= 0;
  if (!valid)
    return Stop(parse, Tag(element) + " colour " + Quoted(value) + " is not #RRGGBB or #RRGGBBAA");
  // Two hex digits make a byte: in "#FF8000" channel(1) is 15 * 16 + 15 = 255, channel(3) is 8 *
  // 16 + 0 = 128 and channel(5) is 0. The digits were validated above, so hex cannot give -1 here.
  const auto channel = [&](std::size_t i) {
    return static_cast<std::uint8_t>(hex(value[i]) * 16 + hex(value[i + 1]));
  };
  colour = MeshColour{channel(1), channel(3), channel(5)};
  return true;
}

// "m00 m01 m02 m10 m11 m12 m20 m21 m22 m30 m31 m32": row vectors, the last
// row the translation, as our matrices are.
bool Transform_Attribute(Parse& parse, const Attributes& attributes, std::string_view element,
                         Matrix4& transform) {
  // Starting from the identity does two jobs: it is the result when the attribute is absent, and
  // it supplies the fourth column, which the twelve numbers leave out.
  transform = Identity4;
  const std::optional<std::string_view> given = Attribute(attributes, "transform");
  if (!given) return true;
  const std::string_view text = *given;
  TextCursor cursor = Make_Text_Cursor(text, false);
  for (std::size_t row = 0; row < 4; ++row) {
    for (std::size_t column = 0; column < 3; ++column) {
      const std::string_view token = Next_Token_Any_Line(cursor);
      double value = 0;
      const NumberStatus status = Parse_Real(token, value);
      if (token.empty() || status != NumberStatus::ok)
        return Stop(parse, Tag(element) + " transform " + Quoted(text) +
                               " is not 12 numbers of the model's range");
      // The stride is 4 although only three columns are read: the tenth number, row 3 and column
      // 0, goes to transform[12], the x of the translation.
      transform[4 * row + column] = value;
    }
  }
  // A thirteenth token is refused too, rather than ignored.
  if (!Next_Token_Any_Line(cursor).empty())
    return Stop(parse, Tag(element) + " transform " + Quoted(text) +
                           " is not 12 numbers of the model's range");
  return true;
}

// An unknown group or an index past its end gives no colour instead of an error, since a pid may
// name a resource of an extension that is not read. The lookup happens as the object or triangle
// is met, so it finds only what stands earlier in the part.
std::optional<MeshColour> Group_Colour(const ModelPart& model, std::uint64_t group,
                                       std::uint64_t index) {
  const auto found = model.colourGroups.find(group);
  if (found == model.colourGroups.end() || index >= found->second.size()) return std::nullopt;
  return found->second[index];
}

// Acts on an element according to what is open around it: vertices, triangles and components need
// an open object, colours an open group and items the build. Anything else is passed over without
// an error. The pointers and the flag set here are cleared by End_Element.
void Start_Model_Element(Parse& parse, std::string_view space, std::string_view name,
                         const Attributes& attributes) {
  ModelPart& model = *parse.model;
  if (space == materialNamespace) {
    if (name == "colorgroup") {
      std::uint64_t id = 0;
      // Material colour groups and base materials go into one map under their ids, so that a pid
      // finds either without knowing its kind.
      if (Required_Whole(parse, attributes, "colorgroup", "id", UINT32_MAX, id))
        parse.group = &model.colourGroups[id];
    } else if (name == "color" && parse.group != nullptr) {
      MeshColour colour;
      if (Colour_Attribute(parse, Attribute(attributes, "color"), "color", colour))
        parse.group->push_back(colour);
    }
    return;
  }
  // Start_Element passes coreNamespace itself for the core namespace, so the compare of addresses
  // settles nearly every element without reading the characters.
  if (space.data() != coreNamespace.data() && space != coreNamespace) return;
  // Corner indices are stored in 32 bits, so nothing larger may come through; the casts below then
  // lose nothing.
  const std::uint64_t maxIndex = UINT32_MAX;
  if (name == "basematerials") {
    std::uint64_t id = 0;
    if (Required_Whole(parse, attributes, "basematerials", "id", UINT32_MAX, id))
      parse.group = &model.colourGroups[id];
  } else if (name == "base" && parse.group != nullptr) {
    MeshColour colour;
    if (Colour_Attribute(parse, Attribute(attributes, "displaycolor"), "base", colour))
      parse.group->push_back(colour);
  } else if (name == "object") {
    std::uint64_t id = 0;
    if (!Required_Whole(parse, attributes, "object", "id", UINT32_MAX, id)) return;
    // Tested before operator[] is used, which would hand back the first object and let the second
    // one's vertices and triangles run into it.
    if (model.objects.contains(id))
      return (void)Stop(parse, "a second <object> of id " + std::to_string(id));
    Object& object = model.objects[id];
    object.line = Line(parse);
    std::optional<std::uint64_t> group;
    std::optional<std::uint64_t> index;
    if (!Whole_Attribute(parse, attributes, "object", "pid", UINT32_MAX, group) ||
        !Whole_Attribute(parse, attributes, "object", "pindex", maxIndex, index))
      return;
    object.group = group;
    // A pid without a pindex takes the group's first colour; a pindex without a pid has no group
    // to point into and gives none.
    if (group) object.colour = Group_Colour(model, *group, index.value_or(0));
    parse.object = &object;
  } else if (parse.object != nullptr && name == "mesh") {
    parse.object->hasMesh = true;
  } else if (parse.object != nullptr && name == "vertex") {
    Vec3 point;
    if (!Real_Attribute(parse, attributes, "vertex", "x", point.x) ||
        !Real_Attribute(parse, attributes, "vertex", "y", point.y) ||
        !Real_Attribute(parse, attributes, "vertex", "z", point.z))
      return;
    // Tested before the append, so an object can hold exactly Max_Points vertices and the next one
    // is refused.
    if (parse.object->vertices.size() == Max_Points)
      return (void)Stop(parse,
                        "an object of more than " + std::to_string(Max_Points) + " vertices");
    parse.object->vertices.push_back(point);
  } else if (parse.object != nullptr && name == "triangle") {
    Object& object = *parse.object;
    std::uint64_t v[3] = {};
    constexpr std::string_view names[3] = {"v1", "v2", "v3"};
    for (std::size_t k = 0; k < 3; ++k) {
      const std::string_view attribute = names[k];
      if (!Required_Whole(parse, attributes, "triangle", attribute, maxIndex, v[k])) return;
      // The comparison is with the vertices read so far, so an object's vertices must come before
      // its triangles. With 3 vertices the indices 0 to 2 pass. Place_Item uses the corners
      // without testing them again and depends on this.
      if (v[k] >= object.vertices.size())
        return (void)Stop(parse, "<triangle> " + std::string(attribute) + "=\"" +
                                     std::to_string(v[k]) + "\" is not below the object's " +
                                     Counted(object.vertices.size(), "vertex", "vertices"));
    }
    if (object.triangles.size() / 3 == Max_Faces)
      return (void)Stop(parse,
                        "an object of more than " + std::to_string(Max_Faces) + " triangles");
    for (const std::uint64_t corner : v)
      object.triangles.push_back(static_cast<std::uint32_t>(corner));
    // A face has one colour, so only p1, the first corner's index, is read.
    std::optional<std::uint64_t> group;
    std::optional<std::uint64_t> index;
    if (!Whole_Attribute(parse, attributes, "triangle", "pid", UINT32_MAX, group) ||
        !Whole_Attribute(parse, attributes, "triangle", "p1", maxIndex, index))
      return;
    // Without a pid of its own, a triangle's p1 is into its object's group.
    if (!group) group = object.group;
    // Exactly one entry is pushed for each triangle, even an empty one, to keep colours in step
    // with triangles. With pid 5 and p1 2 it is the third colour of group 5, or none if that does
    // not exist; without a p1 it is the object's own colour.
    object.colours.push_back(index && group ? Group_Colour(model, *group, *index) : object.colour);
  } else if (parse.object != nullptr && name == "component") {
    Component component;
    component.line = Line(parse);
    // The id is only recorded here. Whether that object exists, and whether the components form a
    // cycle, is decided by Count_Placed once the whole part is read.
    if (!Required_Whole(parse, attributes, "component", "objectid", UINT32_MAX, component.object) ||
        !Transform_Attribute(parse, attributes, "component", component.transform))
      return;
    parse.object->components.push_back(component);
  } else if (name == "build") {
    parse.inBuild = true;
  } else if (parse.inBuild && name == "item") {
    Component item;
    item.line = Line(parse);
    if (!Required_Whole(parse, attributes, "item", "objectid", UINT32_MAX, item.object) ||
        !Transform_Attribute(parse, attributes, "item", item.transform))
      return;
    model.build.push_back(item);
  }
}

// The one start handler for both kinds of part. libxml2 passes back the Parse given to XmlFeed as
// data, and its model pointer says which part is being read.
void Start_Element(void* data, const xmlChar* name, const xmlChar* /*prefix*/, const xmlChar* space,
                   int /*namespaces*/, const xmlChar** /*bindings*/, int count, int /*defaulted*/,
                   const xmlChar** attributes) {
  Parse& parse = *static_cast<Parse*>(data);
  const Attributes given{attributes, count};
  if (parse.model != nullptr) {
    // The characters are compared only when the pointer is not the one remembered, so for core
    // elements this normally happens once in a parse.
    if (space != nullptr && space != parse.coreSpace && View(space) == coreNamespace)
      parse.coreSpace = space;
    const std::string_view spaceName = space == parse.coreSpace ? coreNamespace : View(space);
    return Start_Model_Element(parse, spaceName, View(name), given);
  }
  // _rels/.rels: the relationship to the 3D model names the start part.
  if (View(space) != relationshipNamespace || View(name) != "Relationship") return;
  const std::optional<std::string_view> type = Attribute(given, "Type");
  const std::optional<std::string_view> target = Attribute(given, "Target");
  // The first matching relationship wins and later ones are ignored. The target is copied because
  // the view into the parser's memory ends with this call.
  if (type && target && *type == modelRelationship && !parse.startPart)
    parse.startPart = std::string(*target);
}

// Closing an element clears what Start_Model_Element opened, so that a stray <vertex> after
// </object> or a <base> after its group is ignored instead of being added to the last one.
void End_Element(void* data, const xmlChar* name, const xmlChar* /*prefix*/, const xmlChar* space) {
  Parse& parse = *static_cast<Parse*>(data);
  if (space != parse.coreSpace && View(space) != materialNamespace) return;
  const std::string_view element = View(name);
  if (element == "object") parse.object = nullptr;
  if (element == "basematerials" || element == "colorgroup") parse.group = nullptr;
  if (element == "build") parse.inBuild = false;
}

// A document type declaration could define entities that expand without
// bound; 3MF parts have none.
void Start_Doctype(void* data, const xmlChar* /*name*/, const xmlChar* /*publicId*/,
                   const xmlChar* /*system*/) {
  // libxml2 makes this call before it reads the declarations inside the DOCTYPE, so stopping here
  // comes ahead of any entity definition.
  Stop(*static_cast<Parse*>(data), "a document type declaration (DOCTYPE), refused: 3MF has none");
}

// The parser's own first error (its warnings aside), with its line.
void Parser_Error(void* data, xmlErrorPtr problem) {
  Parse& parse = *static_cast<Parse*>(data);
  // Once Stop has recorded a problem, whatever the parser reports about being halted must not
  // replace it.
  if (problem == nullptr || problem->level < XML_ERR_ERROR || !parse.problem.empty()) return;
  std::string_view text = problem->message == nullptr ? "not well-formed" : problem->message;
  while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
    text.remove_suffix(1);
  parse.problem = "XML: " + Escaped(text, 120);
  parse.problemLine = problem->line > 0 ? static_cast<std::size_t>(problem->line) : 0;
}

// A push parser over parse's handlers, fed a slice at a time.
class XmlFeed {
 public:
  // The Parse must outlive the feed, as the parser keeps its address and hands it to each handler.
  explicit XmlFeed(Parse& parse) : parse_(parse) {
    // The handlers left null are not called, so text, comments and processing instructions are
    // parsed and dropped. The SAX2 mark is what makes libxml2 use the namespace-aware element
    // handlers and the structured error one. The parser copies the struct, so it may be a local.
    xmlSAXHandler handler{};
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = Start_Element;
    handler.endElementNs = End_Element;
    handler.internalSubset = Start_Doctype;
    handler.serror = Parser_Error;
    context_ = xmlCreatePushParserCtxt(&handler, &parse, nullptr, 0, nullptr);
    // No file or network is ever read for the document.
    if (context_ != nullptr) xmlCtxtUseOptions(context_, XML_PARSE_NONET);
    parse.context = context_;
  }
  // From here on parse.context is dangling. Callers use only what the handlers stored by value,
  // such as problem, problemLine and startPart.
  ~XmlFeed() {
    if (context_ != nullptr) xmlFreeParserCtxt(context_);
  }
  XmlFeed(const XmlFeed&) = delete;
  XmlFeed& operator=(const XmlFeed&) = delete;

  bool Started() const { return context_ != nullptr; }
  // False on the first problem, the parse's (or the parser's) then set.
  bool Feed(std::string_view slice, bool last) {
    const int status =
        xmlParseChunk(context_, slice.data(), static_cast<int>(slice.size()), last ? 1 : 0);
    // Both are needed: a handler's refusal shows in problem, whatever the status, while a status
    // other than 0 may come without any reported error and then gets a general message.
    if (status == 0 && parse_.problem.empty()) return true;
    if (parse_.problem.empty()) {
      parse_.problem = "XML: not well-formed";
      parse_.problemLine = Line(parse_);
    }
    return false;
  }

 private:
  Parse& parse_;
  xmlParserCtxtPtr context_ = nullptr;
};

// Parses the part named entryName as XML while it inflates. On failure
// sets error to "PART:LINE: text".
bool Parse_Part(std::string_view bytes, const ZipEntry& entry, Parse& parse, ReadError& error) {
  XmlFeed feed(parse);
  if (!feed.Started()) return Fail(error, 0, "the XML parser cannot start");
  std::string zipProblem;
  // Each inflated slice goes straight to the parser, so the XML is never held whole in memory. A
  // false from Feed also ends up as a failure here, with zipProblem left empty.
  const bool inflated = Inflate_Entry(
      bytes, entry, Max_File_Bytes, [&](std::string_view slice) { return feed.Feed(slice, false); },
      zipProblem);
  // The empty last chunk tells the parser that the document is over; without it a part cut off
  // inside an element would pass as complete.
  if (inflated && feed.Feed({}, true)) return true;
  // A non-empty zipProblem means that the archive is at fault; otherwise the XML is, and parse
  // holds the reason.
  if (!zipProblem.empty()) return Fail(error, 0, zipProblem);
  return Fail(error, 0,
              Escaped(entry.name, entry.name.size()) + ":" + std::to_string(parse.problemLine) +
                  ": " + parse.problem);
}

// The start part: what _rels/.rels names, else the usual name.
bool Start_Part(std::string_view bytes, const std::vector<ZipEntry>& entries,
                const ZipEntry*& start, ReadError& error) {
  std::string name(defaultStartPart);
  if (const ZipEntry* rels = Find_Entry(entries, "_rels/.rels"); rels != nullptr) {
    // Its model stays null, which sends the elements to the relationship branch of Start_Element.
    Parse parse;
    std::string xml;
    std::string problem;
    if (!Inflate_Entry_Whole(bytes, *rels, maxRelationshipBytes, xml, problem))
      return Fail(error, 0, problem);
    XmlFeed feed(parse);
    if (!feed.Started()) return Fail(error, 0, "the XML parser cannot start");
    if (!feed.Feed(xml, true))
      return Fail(error, 0,
                  "_rels/.rels:" + std::to_string(parse.problemLine) + ": " + parse.problem);
    if (parse.startPart) {
      name = *parse.startPart;
      // A target such as "/3D/3dmodel.model" is absolute within the package, while ZIP entry names
      // have no leading slash.
      if (name.starts_with('/')) name.erase(0, 1);
      start = Find_Entry(entries, name);
      // A part that is named but absent is an error, not a reason to try the usual name. That is
      // tried only when there is no _rels/.rels or it names no model.
      if (start == nullptr)
        return Fail(error, 0,
                    "_rels/.rels names the model part " + Quoted(*parse.startPart) +
                        ", which the package does not hold");
      return true;
    }
  }
  start = Find_Entry(entries, name);
  if (start == nullptr)
    return Fail(error, 0,
                "a ZIP file without a 3MF model part (" + std::string(defaultStartPart) + ")");
  return true;
}

// Counts of what an object places, its components' included, capped just
// above the limits; state 1 marks an object being counted (a cycle).
struct Placed {
  std::uint64_t points = 0;
  std::uint64_t faces = 0;
  // One for the object itself plus those of its components, so it bounds the work even where no
  // points arise. If each of 20 objects lists the next one twice, the first costs 2^20 - 1 =
  // 1,048,575 visits.
  std::uint64_t visits = 0;
};

// Capping after each addition keeps the sums from wrapping, however the components multiply, and
// one above the limit is enough to show that it was passed. The same cap serves faces and visits,
// so Max_Faces must not be greater than Max_Points.
std::uint64_t Capped(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t cap = Max_Points + 1;
  return a + b > cap ? cap : a + b;
}

// For problems found after the parse: the line is the one stored with the element, put into the
// text together with the part's name.
bool Refuse_At(ReadError& error, const std::string& part, std::size_t line,
               const std::string& text) {
  return Fail(error, 0, Escaped(part, part.size()) + ":" + std::to_string(line) + ": " + text);
}

// What each object places, in placed, found without recursion.
bool Count_Placed(const ModelPart& model, const std::string& part,
                  std::map<std::uint64_t, Placed>& placed, ReadError& error) {
  // 0, the map's default, is an object not met yet, 1 one that is on the stack and 2 one whose
  // counts are final. Each object is worked out once, however often it is used.
  std::map<std::uint64_t, int> state;
  for (const auto& [id, object] : model.objects) {
    if (state[id] == 2) continue;
    // Each frame: an object and how many of its components are counted.
    std::vector<std::pair<std::uint64_t, std::size_t>> stack{{id, 0}};
    state[id] = 1;
    while (!stack.empty()) {
      auto& [at, next] = stack.back();
      const Object& current = model.objects.at(at);
      if (next < current.components.size()) {
        // The index moves on before anything is pushed: emplace_back may relocate the stack and
        // leave at and next dangling. The continue then fetches the top frame afresh.
        const Component& component = current.components[next++];
        if (!model.objects.contains(component.object))
          return Refuse_At(error, part, component.line,
                           "<component> names object " + std::to_string(component.object) +
                               ", which the model does not hold");
        const int seen = state[component.object];
        // An object still on the stack is an ancestor of this one. If A has component B and B has
        // component A, both are at 1 when B's component is looked at, and it is refused.
        if (seen == 1)
          return Refuse_At(error, part, component.line,
                           "object " + std::to_string(component.object) +
                               " is its own component: the components have a cycle");
        if (seen == 0) {
          state[component.object] = 1;
          stack.emplace_back(component.object, 0);
        }
        continue;
      }
      Placed counts;
      // Vertices without triangles are not counted, because Place_Item appends none of them.
      if (!current.triangles.empty()) {
        counts.points = current.vertices.size();
        counts.faces = current.triangles.size() / 3;
      }
      counts.visits = 1;
      // Every component has reached state 2 by now, so its counts are final. One listed twice is
      // added twice, as it will be placed twice.
      for (const Component& component : current.components) {
        const Placed& inner = placed[component.object];
        counts.points = Capped(counts.points, inner.points);
        counts.faces = Capped(counts.faces, inner.faces);
        counts.visits = Capped(counts.visits, inner.visits);
      }
      // Stored before the pop, since at refers into the frame that pop_back destroys.
      placed[at] = counts;
      state[at] = 2;
      stack.pop_back();
    }
  }
  return true;
}

// Appends what a build item places: its object's triangles and its
// components', each under its transforms.
bool Place_Item(const ModelPart& model, const std::string& part, const Component& item, Mesh& mesh,
                std::vector<std::optional<MeshColour>>& colours, std::size_t& dropped,
                ReadError& error) {
  struct Visit {
    std::uint64_t object;
    Matrix4 toBuild;
    std::size_t line;
  };
  // Ids are looked up and components followed without any test for a missing object or a cycle, so
  // Count_Placed must have succeeded first. An explicit stack keeps deep nesting off the call
  // stack.
  std::vector<Visit> stack{{item.object, item.transform, item.line}};
  while (!stack.empty()) {
    const Visit visit = stack.back();
    stack.pop_back();
    const Object& object = model.objects.at(visit.object);
    // Counted at each placement, so an empty object placed twice adds 2. An object with components
    // but no triangles only groups others and is not counted.
    if (object.triangles.empty() && object.components.empty()) ++dropped;
    if (!object.triangles.empty()) {
      // Must be taken before the points are appended: with 8 points already in the mesh, the
      // object's corners 0 1 2 become 8 9 10.
      const auto first = static_cast<std::uint32_t>(mesh.points.size());
      if (!Append_Placed(object.vertices, visit.toBuild, mesh.points))
        return Refuse_At(error, part, visit.line,
                         "a vertex of object " + std::to_string(visit.object) +
                             " placed here lies out of range: " + std::string(realRange));
      // A mirroring transform turns each triangle's winding round, so the second and third corners
      // are exchanged, 0 1 2 becoming 0 2 1, and the face keeps its outer side.
      const bool mirrored = Mirrors(visit.toBuild);
      for (std::size_t t = 0; t < object.triangles.size(); t += 3) {
        const std::uint32_t face[3] = {first + object.triangles[t],
                                       first + object.triangles[mirrored ? t + 2 : t + 1],
                                       first + object.triangles[mirrored ? t + 1 : t + 2]};
        Add_Face(mesh, face);
        colours.push_back(object.colours[t / 3]);
      }
    }
    // Pushed in reverse, so that the stack gives the components back in the file's order.
    for (auto c = object.components.rbegin(); c != object.components.rend(); ++c) {
      Visit inner{c->object, Identity4, c->line};
      // With row vectors the inner transform stands on the left and acts first. If the component
      // moves x by 5 and the item scales by 2, a vertex at 1 lands at (1 + 5) * 2 = 12; the other
      // order would give 7.
      Mat_Mult(c->transform, visit.toBuild, inner.toBuild, 4, 4, 4);
      // Factors that are each in range can leave it together, as 1e30 * 1e30 = 1e60 does. Checking
      // at every level keeps the next product within a double.
      if (!In_Model_Range(inner.toBuild))
        return Refuse_At(error, part, c->line,
                         "this transform and those it is placed by together have a factor out "
                         "of range: " +
                             std::string(realRange));
      stack.push_back(inner);
    }
  }
  return true;
}

}  // namespace

// Works in stages: find the model part, parse it into a ModelPart, count what the build would
// place, and only then build the mesh. The mesh is untouched until the ids, cycles and totals have
// passed, but a failure in Place_Item can leave it partly filled.
bool Read_3mf(std::string_view bytes, Mesh& mesh, ReadError& error,
              std::vector<std::string>& warnings) {
  std::vector<ZipEntry> entries;
  std::string problem;
  if (!Read_Zip_Directory(bytes, entries, problem)) return Fail(error, 0, problem);
  const ZipEntry* start = nullptr;
  if (!Start_Part(bytes, entries, start, error)) return false;
  ModelPart model;
  Parse parse;
  parse.model = &model;
  if (!Parse_Part(bytes, *start, parse, error)) return false;

  const std::string& part = start->name;
  std::map<std::uint64_t, Placed> placed;
  // Covers every object, whether or not the build uses it, so a cycle or a missing component
  // refuses the file even in an object that is never placed.
  if (!Count_Placed(model, part, placed, error)) return false;
  Placed total;
  for (const Component& item : model.build) {
    if (!model.objects.contains(item.object))
      return Refuse_At(error, part, item.line,
                       "build <item> names object " + std::to_string(item.object) +
                           ", which the model does not hold");
    // Place_Item checks only the products it forms below an item, so the item's own matrix has to
    // be checked before it goes in.
    if (!In_Model_Range(item.transform))
      return Refuse_At(error, part, item.line,
                       "<item> transform has a number out of range: " + std::string(realRange));
    const Placed& counts = placed[item.object];
    total.points = Capped(total.points, counts.points);
    total.faces = Capped(total.faces, counts.faces);
    total.visits = Capped(total.visits, counts.visits);
    // Tested after each item, so the message points to the one that crosses a limit, and nothing
    // has been allocated for the mesh yet.
    if (total.points > Max_Points || total.faces > Max_Faces || total.visits > Max_Faces)
      return Refuse_At(error, part, item.line,
                       "the build places more than the limits of " + std::to_string(Max_Points) +
                           " points, " + std::to_string(Max_Faces) + " triangles and " +
                           std::to_string(Max_Faces) + " objects");
  }
  // The totals passed the limits, so no cap has cut them and they are the exact sizes needed.
  mesh.points.reserve(total.points);
  mesh.corners.reserve(3 * total.faces);
  mesh.faceEnds.reserve(total.faces);
  std::vector<std::optional<MeshColour>> colours;
  colours.reserve(total.faces);
  std::size_t dropped = 0;
  for (const Component& item : model.build)
    if (!Place_Item(model, part, item, mesh, colours, dropped, error)) return false;
  // Colours are handed on only if at least one face has one; the whole list then goes, empty
  // entries included, to stay in step with the faces. The break is essential, since the loop would
  // otherwise go on over a vector that has been moved from.
  for (const std::optional<MeshColour>& colour : colours) {
    if (colour) {
      mesh.colours = std::move(colours);
      break;
    }
  }
  if (dropped > 0)
    warnings.push_back("dropped " + Counted(dropped, "object", "objects") +
                       " with no triangles (their extensions are not read)");
  return true;
}
