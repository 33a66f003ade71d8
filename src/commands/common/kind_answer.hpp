#pragma once
// Answers that say what kind of thing they hold.

#include <string_view>

#include "output/json.hpp"

namespace harbrix {

// {"kind": kind, member: value}: the answer of a read that names what it holds.
Json make_kind_answer(std::string_view kind, std::string_view member, Json value);

}  // namespace harbrix
