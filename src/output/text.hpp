#pragma once
// Small shared pieces of human text. Pure functions: none prints.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "output/json.hpp"

namespace harbrix {

// The mark of a missing value.
inline constexpr std::string_view kMissingValueMark = "\u2014";

// "none" for an empty list, else the texts joined by ", ".
std::string join_with_commas_or_none(std::span<const std::string> texts);

// The text, or "—" when absent (an empty text stays empty).
std::string format_optional_text_or_dash(const std::optional<std::string>& text);

// The decimal text, or "—" when absent.
std::string format_optional_integer_or_dash(std::optional<std::int64_t> value);

// "{name} schema at version {version}. Use --json for the document body."
std::string format_schema_version_notice(std::string_view name, std::string_view version);

// A message from the API made printable on one line: white space runs become one blank, at
// most 200 characters are kept, control characters are dropped, and "…" marks a text that
// lost anything but white space.
std::string clean_api_message(std::string_view text);

// Takes names from the front of `names` until one is an acceptable field name (1 to 120
// ASCII letters, digits, "-", "." or "_") and returns it; unacceptable names are skipped.
// Yields nothing once `remaining` names have been returned or the names run out.
std::optional<std::string> next_rejected_field_name(std::span<const std::string>& names,
                                                    std::size_t& remaining);

// {"kind": "saved", "path": path, "bytes": bytes}
Json make_saved_file_answer(std::string_view path, std::uint64_t bytes);

// "Wrote {bytes} bytes to {path}."
std::string format_wrote_bytes_message(std::uint64_t bytes, std::string_view path);

// "  deletion lock ON for {subject} — armed {at} by {who}\n  {notice}"; an unlocked lock never
// shows when or by whom it was armed.
std::string render_deletion_lock_line(bool locked, std::string_view subject,
                                      const std::optional<std::string>& armed_at,
                                      const std::optional<std::string>& armed_by,
                                      std::string_view notice);

// "cpu {}m request / {}m limit  mem {}MiB request / {}MiB limit"
std::string render_resource_requests_and_limits(std::int64_t cpu_request, std::int64_t cpu_limit,
                                                std::int64_t memory_request,
                                                std::int64_t memory_limit);

// "not measured", "{:.0} MiB" below one GiB, else "{:.1} GiB".
std::string format_measured_size(std::optional<std::int64_t> bytes);

// "{:.0} MiB" below one GiB, else "{:.1} GiB" (ties to even, no grouping): 1073741823 bytes
// read "1024 MiB", one more "1.0 GiB".
std::string format_bytes_as_mib_or_gib(std::int64_t bytes);

// "{} B" below 1024, "{:.1} KiB" below 1048576 (1048575 reads "1024.0 KiB"), else "{:.1} MiB".
std::string format_byte_size(std::uint64_t bytes);

// The text followed by spaces up to `width` characters; a longer text stays whole.
std::string pad_right(std::string_view text, std::size_t width);
// Spaces in front up to `width` characters; a longer text stays whole.
std::string pad_left(std::string_view text, std::size_t width);

// Full Unicode lower case in the root locale ("STRASSE" and "Straße" stay apart: ß has no
// one-letter upper case). Ill-formed input is returned unchanged.
std::string lowercase_unicode(std::string_view text);

// The description of a deletion-lock write: what arming or clearing the lock on `target`
// ("environment {}" or "application {} in environment {}") at `generation` does and does not do.
std::string describe_deletion_lock_write(std::string_view target, std::int64_t generation, bool clear,
                                         bool environment);

// The description of a database backup: "Back up the database behind database connection {}
// {}. {}, downloadable until its expiry." with the timing ("now", or "on {} cron pattern(s)")
// and whether it is a download only or also copied to the company's backup destination.
std::string describe_database_backup(std::string_view connection, std::string_view when, bool download_only);

}  // namespace harbrix
