#pragma once
// Values that are not used as typed: secrets read from a private file or standard input,
// images for upload, amounts in cents, and lists from repeatable or comma-separated options.
// These readers run in the handlers, after parsing; every refusal is an Unusable failure.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/model.hpp"
#include "cli/value_types.hpp"
#include "clock/timestamp.hpp"
#include "core/result.hpp"
#include "platform/files.hpp"
#include "platform/io.hpp"

namespace harbrix::cli {

// The secret named `noun` from `--<noun>-file` or `--<noun>-stdin`, exactly one of the two;
// at most `maximum` bytes. A file must be a regular file (not a link, a directory or a FIFO)
// of at most `maximum` bytes. One final line end is removed.
Result<std::string> read_secret_input(platform::Context& context, std::string_view noun,
                                      const std::optional<std::filesystem::path>& file,
                                      bool from_stdin, std::uint64_t maximum);

// As read_secret_input with the maximum 4096 and its own wording of the file refusals.
Result<std::string> read_secret_from_file_or_stdin(platform::Context& context,
                                                   std::string_view noun,
                                                   const std::optional<std::filesystem::path>& file,
                                                   bool from_stdin);

inline constexpr std::uint64_t kFixedSecretMaximum = 4096;
inline constexpr std::uint64_t kImageMaximum = 33554432;

struct ImageUpload {
    std::string bytes;
    // The final name component, when it is valid text.
    std::optional<std::string> file_name;
    std::string content_type;
};

// The image named by --image-file: JPEG, PNG or WebP by its extension, a regular file of at
// most 32 MiB. `subject` names it in the refusal of a missing path ("a logo").
Result<ImageUpload> read_image_upload_file(const std::optional<std::filesystem::path>& path,
                                           std::string_view subject);

// "12.50" -> 1250, "12.5" -> 1250, "7" -> 700; nothing for anything else (signs, grouping,
// three decimals, overflow). The caller words its own refusal.
std::optional<std::int64_t> parse_amount_cents(std::string_view text);

// The next piece of a comma-separated text, trimmed, skipping empty pieces; nothing at the
// end. `rest` is advanced past the piece.
std::optional<std::string_view> next_trimmed_nonempty_piece(std::string_view& rest);

// A path as display text (bytes that are not UTF-8 replaced).
std::string path_display_text(const std::filesystem::path& path);

// A storage claim type's wire word: the text trimmed of Unicode white space, then exactly
// "application-files", "database-data" or "redis-data".
Result<std::string> parse_claim_type(std::string_view text);

// The typed request files' rule: a regular file (no link) of at most 262144 bytes, read as
// UTF-8 text. Failures name the file by `noun` and the path as typed: "the {noun} file [{path}]
// could not be read" or "... is not a regular file of at most 262144 bytes". A caller whose
// request file may be a link to the file passes Links::Follow.
inline constexpr std::uint64_t kRequestFileLimit = 262144;
Result<std::string> read_request_file_text(std::string_view noun, const std::filesystem::path& path,
                                           platform::Links links = platform::Links::Refuse);
// "the {noun} file [{path}] is not valid JSON for this request"
CommandFailure make_invalid_request_file_failure(std::string_view noun, const std::filesystem::path& path);

// The file read by the rule above and parsed by `parse` (text to Result<R>); any refusal of the
// parser is the one "not valid JSON for this request" failure.
template <typename Parse>
auto read_typed_request_file(std::string_view noun, const std::filesystem::path& path, Parse&& parse,
                             platform::Links links = platform::Links::Refuse) -> decltype(parse(std::string_view())) {
    HARBRIX_TRY(std::string text, read_request_file_text(noun, path, links));
    auto request = parse(std::string_view(text));
    if (!request) return make_invalid_request_file_failure(noun, path);
    return request;
}

// The pieces of a comma-separated option value, each trimmed of Unicode white space, empty
// ones dropped, in order; none for an absent value.
std::vector<std::string> read_comma_list(const std::optional<std::string>& text);

// The word a data disposition is given and shown as: "copy-taken" or "accepted-loss".
std::string_view data_disposition_word(DataDisposition disposition);

// An SSH public key from a file: the text trimmed of white space at both ends, 1 to 16384
// bytes. A file holding a private key (PEM or OpenSSH "PRIVATE KEY", or a PuTTY key file) is
// refused, so only the public half of a pair ever leaves the machine. The file is read within
// the 8 MiB bound of outside input.
inline constexpr std::uint64_t kPublicKeyMaximum = 16384;
Result<std::string> read_public_key_file(const std::filesystem::path& path);
// Whether key text is the private half of a pair: a PEM or OpenSSH "PRIVATE KEY" block, or a
// PuTTY key file.
bool holds_private_key(std::string_view key);
// "The file [{path}] is a private key; pass the public half instead."
CommandFailure make_private_key_failure(const std::filesystem::path& path);
struct ScheduleFlags;

// A repeating schedule from the schedule options: one to five trimmed cron patterns, the
// trimmed time zone ("UTC" when none is given) and an optional end, held in UTC.
struct ScheduleRequest {
    std::vector<std::string> patterns;
    std::string timezone;
    std::optional<OffsetDateTime> until;
    friend bool operator==(const ScheduleRequest&, const ScheduleRequest&) = default;
};

inline constexpr std::size_t kSchedulePatternMaximum = 5;

// Nothing when no schedule option asks for a schedule (a blank --until alone included); a
// refusal for a blank or sixth pattern, an --until that is no instant with a zone ("18:00Z"
// reads as "18:00:00Z"), or a zone or end without any pattern.
Result<std::optional<ScheduleRequest>> parse_schedule_options(const ScheduleFlags& flags);

// The --schedule values trimmed, in order: a blank one is refused whatever the count, and more
// than five are refused.
Result<std::vector<std::string>> parse_schedule_patterns(const std::vector<std::string>& values);

// The --until value: absent or blank gives nothing; a text ending its minutes directly in the
// zone ("2026-12-01T18:00Z", only after an upper-case T) is read as the full minute.
Result<std::optional<OffsetDateTime>> parse_schedule_until(const ScheduleFlags& flags);

// One reading of an RFC 3339 date and time with its zone; nothing when it does not read.
std::optional<OffsetDateTime> try_parse_rfc3339_instant(std::string_view text);

// The words of a directive line: the runs of characters other than space, tab, line feed, form
// feed and carriage return, in order. A vertical tab or non-ASCII white space joins words, as
// the web server reading the line would join them.
std::vector<std::string_view> split_words(std::string_view line);

// The name itself when it names a PHP script in the document root, such as index.php: one or
// more ASCII letters, digits, "_" or "-" before a lower-case ".php"; nothing otherwise (a
// folder, a query, another case).
std::optional<std::string_view> php_script_name(std::string_view name);
// The claim types of a --volume-types value: split at every comma, each piece trimmed, empty
// pieces dropped; every piece through `parse_claim_type`, the first refusal ending the parse.
// Order and repeats are kept. No piece at all is its own refusal.
Result<std::vector<std::string>> parse_claim_type_list(std::string_view text);
// The words joined by ", ".
std::string format_claim_type_list(const std::vector<std::string>& types);

// A UUID argument that goes into a request body: the text trimmed of Unicode white space, in
// any of the UUID text forms; the refusal "[{}] is not a UUID." quotes the text as given.
Result<Uuid> parse_uuid_argument(std::string_view text);
// A UUID argument that becomes a path segment: the trimmed text itself once it reads as a UUID,
// its case and form as typed; the refusal quotes the trimmed text.
Result<std::string> check_uuid_argument_text(std::string_view text);

}  // namespace harbrix::cli
