#pragma once
// The registrant contact file of `registrar contact save`: one JSON object of at most 262144
// bytes in a regular file (links followed). The first fault found is the one reported.

#include <string_view>

#include "core/result.hpp"
#include "model/domains/registrar.hpp"

namespace harbrix {

inline constexpr std::uint64_t kContactFileLimit = 262144;

// The nine required texts trimmed and not empty, `mode` exactly "person" or "organisation",
// and the three optional texts trimmed, or null when absent, not a text or blank. Members the
// file format does not name are dropped.
Result<api::RegistrarContactRequest> read_registrar_contact_file(std::string_view path);

}  // namespace harbrix
