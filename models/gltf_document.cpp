/*
 * Looks up parts of the parsed JSON tree and checks their type and range before a caller sees
 * them. Item turns an array name and index into a GltfPlace, the member readers take their values
 * from that place, and failures go through Refuse, which fills the problem and gives the false to
 * return. An absent optional member counts as success, so callers must look at the optional or at
 * present as well as at the result. A GltfPlace refers into document.root, so the tree must stay
 * alive and unchanged while the place is used.
 */
#include "models/gltf_document.h"

#include <cmath>
#include <utility>

#include "models/numbers.h"

bool Refuse(GltfProblem& problem, std::string pointer, std::string text) {
  problem.pointer = std::move(pointer);
  problem.text = std::move(text);
  return false;
}

std::string Member_Name(std::string_view name) {
  return Quoted(name);
}

std::uint64_t Item_Count(const GltfDocument& document, std::string_view array) {
  const Json* items = Member(document.root, array);
  return items != nullptr && items->is_array() ? items->size() : 0;
}

std::optional<GltfPlace> Item(const GltfDocument& document, std::string_view array,
                              std::string_view singular, std::uint64_t index,
                              const std::string& referrer, GltfProblem& problem) {
  const std::string label = std::string(singular) + ' ' + std::to_string(index);
  const Json* items = Member(document.root, array);
  // The tests run in this order because size() means an item count only once the value is known to
  // be an array. An empty array refuses every index.
  if (items == nullptr || !items->is_array() || index >= items->size()) {
    // "mesh" becomes "meshes", while "node" becomes "nodes".
    const std::string plural = std::string(singular) + (singular.ends_with("sh") ? "es" : "s");
    Refuse(
        problem, referrer,
        "no " + label + ": the file has " + Counted(Item_Count(document, array), singular, plural));
    return std::nullopt;
  }
  std::string pointer(1, '/');
  pointer.append(array).append(1, '/').append(std::to_string(index));
  const Json& item = (*items)[index];
  if (!item.is_object()) {
    Refuse(problem, pointer, label + " is not an object");
    return std::nullopt;
  }
  return GltfPlace{item, std::move(pointer), label};
}

bool Whole_Member(const GltfPlace& place, std::string_view name, std::uint64_t limit,
                  std::optional<std::uint64_t>& value, GltfProblem& problem) {
  // Cleared first, so that a value left from an earlier call can't pass for this member's when it
  // is absent or refused.
  value.reset();
  const Json* member = Member(place.json, name);
  if (member == nullptr) return true;
  // The type is tested before the value is fetched: a number stored as negative or as floating
  // point is refused, not converted.
  if (!member->is_number_unsigned() || member->get<std::uint64_t>() > limit)
    return Refuse(problem, place.pointer + "/" + std::string(name),
                  place.label + ": " + Member_Name(name) + " is not a whole number from 0 to " +
                      std::to_string(limit));
  value = member->get<std::uint64_t>();
  return true;
}

bool Required_Whole(const GltfPlace& place, std::string_view name, std::uint64_t limit,
                    std::uint64_t& value, GltfProblem& problem) {
  std::optional<std::uint64_t> given;
  if (!Whole_Member(place, name, limit, given, problem)) return false;
  if (!given) return Refuse(problem, place.pointer, place.label + " has no " + Member_Name(name));
  // Reached only on success; a refusal leaves the caller's value as it was.
  value = *given;
  return true;
}

bool Reals_Member(const GltfPlace& place, std::string_view name, std::span<double> values,
                  bool& present, GltfProblem& problem) {
  const Json* member = Member(place.json, name);
  present = member != nullptr;
  // An absent member leaves values untouched, so the caller's defaults stand.
  if (member == nullptr) return true;
  const std::string pointer = place.pointer + "/" + std::string(name);
  const std::string what = place.label + ": " + Member_Name(name);
  if (!member->is_array() || member->size() != values.size())
    return Refuse(problem, pointer,
                  what + " is not an array of " + std::to_string(values.size()) + " numbers");
  for (std::size_t i = 0; i < values.size(); ++i) {
    const Json& item = (*member)[i];
    if (!item.is_number())
      return Refuse(problem, pointer + "/" + std::to_string(i),
                    what + " is not an array of " + std::to_string(values.size()) + " numbers");
    // The parser has refused numbers beyond a double's range; a finite
    // double is compared without any fault.
    const double value = item.get<double>();
    if (!std::isfinite(value) || std::fabs(value) > Largest_Real)
      return Refuse(problem, pointer + "/" + std::to_string(i),
                    what + " has a number out of range: " + std::string(realRange));
    // Multiplying by 0.0 keeps the sign: a tiny negative number becomes -0.0. Items are stored as
    // they pass, so a refusal at a later item leaves the earlier ones overwritten.
    values[i] = std::fabs(value) < Smallest_Real ? 0.0 * value : value;
  }
  return true;
}

bool String_Member(const GltfPlace& place, std::string_view name,
                   std::optional<std::string_view>& value, GltfProblem& problem) {
  value.reset();
  const Json* member = Member(place.json, name);
  if (member == nullptr) return true;
  if (!member->is_string())
    return Refuse(problem, place.pointer + "/" + std::string(name),
                  place.label + ": " + Member_Name(name) + " is not a string");
  // The view points into the string held by the JSON tree and lasts only as long as that string
  // does.
  value = member->get_ref<const std::string&>();
  return true;
}
