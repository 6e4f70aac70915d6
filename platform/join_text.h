// Text joined from parts in one string, appended in place: chains of + on
// temporaries trip a false alarm of g++ 12's -Wrestrict.
#pragma once

#include <string>
#include <string_view>

template <typename... Parts>
std::string Join_Text(const Parts&... parts) {
  std::string text;
  (text.append(std::string_view(parts)), ...);
  return text;
}
