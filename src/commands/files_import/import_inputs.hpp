#pragma once
// The inputs of a file import's start and of a schedule change: an identifier that must be a
// UUID, the copy of a secret that outlives its wiped source, the cron patterns of a schedule
// and the instant at which it ends. Nothing here sends anything; every refusal exits 2.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clock/timestamp.hpp"
#include "core/result.hpp"
#include "json/record.hpp"

namespace harbrix::cli {

struct ScheduleFlags;

// The value, trimmed, in any standard UUID form; else "{name} must be a uuid (got \"{value}\")."
// with the value as typed.
Result<json::Uuid> parse_uuid_value_named(std::string_view value, std::string_view name);

// A fresh text holding the secret, with room reserved up front so that appending never leaves
// a moved-from copy behind. The caller wipes the source afterwards.
std::string copy_secret_text(std::string_view secret);

// The --schedule values trimmed, in order: a blank one is refused whatever the count, and more
// than five are refused.
Result<std::vector<std::string>> parse_schedule_patterns(const std::vector<std::string>& values);

// The --until value: absent or blank gives nothing; a text ending its minutes directly in the
// zone ("2026-12-01T18:00Z", only after an upper-case T) is read as the full minute.
Result<std::optional<OffsetDateTime>> parse_schedule_until(const ScheduleFlags& flags);

// One reading of an RFC 3339 date and time with its zone; nothing when it does not read.
std::optional<OffsetDateTime> try_parse_rfc3339_instant(std::string_view text);

}  // namespace harbrix::cli
