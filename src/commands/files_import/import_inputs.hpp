#pragma once
// The inputs of a file import's start and of its old-host connection: an identifier that must
// be a UUID, and the copy of a secret that outlives its wiped source. Nothing here sends
// anything; every refusal exits 2.

#include <string>
#include <string_view>

#include "core/result.hpp"
#include "json/record.hpp"

namespace harbrix {

// The value, trimmed, in any standard UUID form; else "{name} must be a uuid (got \"{value}\")."
// with the value as typed.
Result<json::Uuid> parse_uuid_value_named(std::string_view value, std::string_view name);

// A fresh text holding the secret, with room reserved up front so that appending never leaves
// a moved-from copy behind. The caller wipes the source afterwards.
std::string copy_secret_text(std::string_view secret);

}  // namespace harbrix
