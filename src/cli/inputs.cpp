/*
 * Turns what a user typed or pointed at into values a command can use: secrets, images, request
 * texts and public keys read from files or standard input, and amounts, lists, schedules, claim
 * types and UUIDs parsed from text. The text readers follow one path: a bounded read, its status
 * mapped to a message, a UTF-8 check, then checks on the content. The parsers build on one
 * another, so the claim type list goes through the comma splitter and the schedule options join
 * the pattern and end parsers. Nothing here keeps state between calls.
 */
#include "cli/inputs.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <limits>

#include "cli/groups.hpp"
#include "cli/secret_input.hpp"
#include "cli/value_kinds.hpp"
#include "core/strings.hpp"
#include "core/utf8.hpp"
#include "platform/files.hpp"

namespace harbrix::cli {
namespace cli_inputs {
namespace {

// The hours and minutes after the T take five bytes, so the zone of a time without seconds
// starts six bytes after it.
constexpr std::size_t kMinuteZoneOffset = 6;

// Chooses how a file of the wrong kind or size is reported. Bounded gives both cases one sentence
// that states the limit; Fixed gives each its own sentence.
enum class SecretWording { Bounded, Fixed };

// Settles the source before reading anything: exactly one of the file and standard input must be
// given. Both sources then fill the same string, so the trimming, the empty check and the final
// size check are shared. The noun also forms the flag names in the messages, so it must match the
// command's own flags.
Result<std::string> read_secret(platform::Context& context, std::string_view noun,
                                const std::optional<std::filesystem::path>& file, bool from_stdin,
                                std::uint64_t maximum, SecretWording wording) {
    if (!file && !from_stdin) {
        return make_unusable_failure(failure_format(
            "The {0} must come from --{0}-file <path> or --{0}-stdin; it is never taken from an "
            "argument.",
            noun));
    }
    if (file && from_stdin) {
        return make_unusable_failure(
            failure_format("Pass the {0} one way only: --{0}-file or --{0}-stdin.", noun));
    }
    std::string raw;
    if (from_stdin) {
        // One byte past the maximum is asked for so that an oversized secret shows. With a maximum
        // of 8, a 12-byte input arrives as 9 bytes and, with no line end to trim, fails the size
        // check below; reading only 8 would quietly accept a cut-off secret.
        std::optional<std::string> read = platform::read_stream_up_to(context.in, maximum + 1);
        if (!read || !utf8::is_valid(*read)) {
            return make_unusable_failure(failure_format("Could not read the {} from stdin.", noun));
        }
        raw = std::move(*read);
    } else {
        std::string shown = path_display_text(*file);
        // Links are refused for secrets, while the image and public key readers follow them.
        platform::FileRead read =
            platform::read_regular_file(*file, maximum, platform::Links::Refuse);
        switch (read.status) {
            case platform::FileReadStatus::Read:
                break;
            case platform::FileReadStatus::OpenFailed:
            case platform::FileReadStatus::ReadFailed:
                return make_unreadable_secret_file_failure(noun, *file);
            case platform::FileReadStatus::NotRegular:
                if (wording == SecretWording::Fixed) {
                    return make_unusable_failure(
                        failure_format("The {} file [{}] is not a regular file.", noun, shown));
                }
                return make_unusable_failure(
                    failure_format("The {} file [{}] must be a regular file of at most {} bytes.",
                                noun, shown, maximum));
            case platform::FileReadStatus::TooLarge:
                if (wording == SecretWording::Fixed) {
                    return make_unusable_failure(failure_format(
                        "The {} file [{}] is larger than {} bytes.", noun, shown, maximum));
                }
                return make_unusable_failure(
                    failure_format("The {} file [{}] must be a regular file of at most {} bytes.",
                                noun, shown, maximum));
        }
        if (!utf8::is_valid(read.bytes)) {
            return make_unreadable_secret_file_failure(noun, *file);
        }
        raw = std::move(read.bytes);
    }
    // The line end comes off before the two checks below, so it counts neither as content nor
    // towards the size.
    std::string secret(trim_secret_line_end(raw));
    if (secret.empty()) {
        return make_unusable_failure(failure_format("The {} read was empty.", noun));
    }
    // This matters for standard input; a file over the maximum was already turned away by the
    // bounded read.
    if (secret.size() > maximum) {
        return make_unusable_failure(failure_format("The {} is larger than {} bytes.", noun, maximum));
    }
    return secret;
}

}  // namespace
}  // namespace cli_inputs

// For callers with their own size limit; a file of the wrong kind and one that is too large get
// the same message.
Result<std::string> read_secret_input(platform::Context& context, std::string_view noun,
                                      const std::optional<std::filesystem::path>& file,
                                      bool from_stdin, std::uint64_t maximum) {
    using namespace cli_inputs;
    return read_secret(context, noun, file, from_stdin, maximum, SecretWording::Bounded);
}

Result<std::string> read_secret_from_file_or_stdin(platform::Context& context,
                                                   std::string_view noun,
                                                   const std::optional<std::filesystem::path>& file,
                                                   bool from_stdin) {
    using namespace cli_inputs;
    return read_secret(context, noun, file, from_stdin, kFixedSecretMaximum, SecretWording::Fixed);
}

// Checks the path and its extension before opening the file, so an unsupported type is refused
// without a read. The content type comes from the extension alone; the bytes are not inspected.
Result<ImageUpload> read_image_upload_file(const std::optional<std::filesystem::path>& path,
                                           std::string_view subject) {
    if (!path || path->empty()) {
        return make_unusable_failure(failure_format(
            "set needs --image-file <path>, because {} is an image to upload.", subject));
    }
    std::string shown = path_display_text(*path);
    std::string extension = path->extension().string();
    std::string content_type;
    // The extension keeps its dot, which is cut before comparing: "photo.JPG" gives ".JPG", then
    // "jpg" and image/jpeg. A file named just ".png" has no extension by the filesystem rules and
    // is refused.
    if (!extension.empty() && utf8::is_valid(extension)) {
        std::string word = ascii_lowercase(extension.substr(1));
        if (word == "jpeg" || word == "jpg") {
            content_type = "image/jpeg";
        } else if (word == "png") {
            content_type = "image/png";
        } else if (word == "webp") {
            content_type = "image/webp";
        }
    }
    if (content_type.empty()) {
        return make_unusable_failure(
            failure_format("The image must be a JPEG, PNG or WebP file (got {}).", shown));
    }
    platform::FileRead read =
        platform::read_regular_file(*path, kImageMaximum, platform::Links::Follow);
    switch (read.status) {
        case platform::FileReadStatus::Read:
            break;
        case platform::FileReadStatus::OpenFailed:
            // A file that exists but may not be opened is unreadable rather than missing.
            if (read.error == EACCES || read.error == EPERM) {
                return make_unusable_failure(failure_format("Could not read the image [{}].", shown));
            }
            // Other open failures, a missing file among them, read the same as a path that is not
            // a regular file.
            return make_unusable_failure(
                failure_format("The image [{}] is not a regular file.", shown));
        case platform::FileReadStatus::NotRegular:
            return make_unusable_failure(
                failure_format("The image [{}] is not a regular file.", shown));
        case platform::FileReadStatus::TooLarge:
            return make_unusable_failure(
                failure_format("The image [{}] is larger than {} bytes.", shown, kImageMaximum));
        case platform::FileReadStatus::ReadFailed:
            return make_unusable_failure(failure_format("Could not read the image [{}].", shown));
    }
    ImageUpload upload;
    upload.bytes = std::move(read.bytes);
    std::string name = path->filename().string();
    // A name that is not UTF-8 does not stop the upload; the file name is just left unset.
    if (!name.empty() && utf8::is_valid(name)) {
        upload.file_name = name;
    }
    upload.content_type = content_type;
    return upload;
}

// Works in integers throughout, so no rounding can creep in: "12.34" gives 1234, "12.5" gives 1250
// and "12" gives 1200. Signs, spaces, ".5", "5." and a third decimal are refused, and so is an
// amount whose cents do not fit 64 bits.
std::optional<std::int64_t> parse_amount_cents(std::string_view text) {
    std::string_view whole = text;
    std::optional<std::string_view> fraction;
    if (auto dot = text.find('.'); dot != std::string_view::npos) {
        whole = text.substr(0, dot);
        fraction = text.substr(dot + 1);
    }
    auto digits_only = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (whole.empty() || !digits_only(whole)) {
        return std::nullopt;
    }
    // The size test runs before the digits are indexed further down, which relies on there being
    // one or two of them.
    if (fraction && (fraction->empty() || fraction->size() > 2 || !digits_only(*fraction))) {
        return std::nullopt;
    }
    std::int64_t cents = 0;
    for (char c : whole) {
        if (__builtin_mul_overflow(cents, 10, &cents) ||
            __builtin_add_overflow(cents, c - '0', &cents)) {
            return std::nullopt;
        }
    }
    // Scaling can overflow even when the whole part fitted, and so can adding the fraction:
    // 92233720368547758.07 is the largest amount accepted, and .08 in its place is refused.
    if (__builtin_mul_overflow(cents, 100, &cents)) {
        return std::nullopt;
    }
    if (fraction) {
        // A single decimal is tenths, so "5" counts as 50 cents and "05" as 5.
        std::int64_t part = ((*fraction)[0] - '0') * 10;
        if (fraction->size() == 2) {
            part += (*fraction)[1] - '0';
        }
        if (__builtin_add_overflow(cents, part, &cents)) {
            return std::nullopt;
        }
    }
    return cents;
}

// Takes the next piece off the front of the caller's view and advances it, so repeated calls walk
// the list. From "a,, b" it gives "a", then "b", then nothing. The pieces point into the caller's
// text and must not outlive it.
std::optional<std::string_view> next_trimmed_nonempty_piece(std::string_view& rest) {
    // A null data pointer, not an empty view, marks the end. After "a," the rest is empty but not
    // null; one more pass finds the blank piece, sets the null view and stops.
    while (rest.data() != nullptr) {
        std::string_view piece;
        if (auto comma = rest.find(','); comma != std::string_view::npos) {
            piece = rest.substr(0, comma);
            rest = rest.substr(comma + 1);
        } else {
            piece = rest;
            rest = std::string_view();
        }
        piece = utf8::trim_white_space(piece);
        if (!piece.empty()) {
            return piece;
        }
    }
    return std::nullopt;
}

// Paths may hold any bytes, so invalid ones are replaced before the path goes into a message. The
// result is for display and may no longer open the file.
std::string path_display_text(const std::filesystem::path& path) {
    return utf8::replace_invalid_bytes(path.native());
}

// Accepts the three words exactly, apart from surrounding white space; case matters, so
// "Redis-Data" is refused.
Result<std::string> parse_claim_type(std::string_view text) {
    const std::string_view trimmed = utf8::trim_white_space(text);
    for (std::string_view word : {"application-files", "database-data", "redis-data"}) {
        if (trimmed == word) return std::string(word);
    }
    return make_unusable_failure(failure_format(
        "[{}] is not a claim type; use application-files, database-data or redis-data.", trimmed));
}

// The caller decides whether links are followed. Only size, kind and UTF-8 are checked here;
// whether the text is valid JSON is left to whoever parses it, with the failure built by the next
// function.
Result<std::string> read_request_file_text(std::string_view noun, const std::filesystem::path& path,
                                           platform::Links links) {
    auto unreadable = [&] {
        return make_unusable_failure(failure_format("the {} file [{}] could not be read", noun, path_display_text(path)));
    };
    auto read = platform::read_regular_file(path, kRequestFileLimit, links);
    switch (read.status) {
        case platform::FileReadStatus::Read:
            break;
        case platform::FileReadStatus::NotRegular:
        case platform::FileReadStatus::TooLarge:
            return make_unusable_failure(failure_format("the {} file [{}] is not a regular file of at most {} bytes",
                                                     noun, path_display_text(path), kRequestFileLimit));
        case platform::FileReadStatus::OpenFailed:
        case platform::FileReadStatus::ReadFailed:
            return unreadable();
    }
    if (!utf8::is_valid(read.bytes)) return unreadable();
    return std::move(read.bytes);
}

CommandFailure make_invalid_request_file_failure(std::string_view noun, const std::filesystem::path& path) {
    return make_unusable_failure(
        failure_format("the {} file [{}] is not valid JSON for this request", noun, path_display_text(path)));
}

// Returns copies, so the list outlives the text it came from. An absent text and one of nothing
// but commas and white space both give an empty list; order and duplicates are kept.
std::vector<std::string> read_comma_list(const std::optional<std::string>& text) {
    std::vector<std::string> pieces;
    if (!text) return pieces;
    std::string_view rest = *text;
    while (auto piece = next_trimmed_nonempty_piece(rest)) pieces.emplace_back(*piece);
    return pieces;
}

std::string_view data_disposition_word(DataDisposition disposition) {
    return disposition == DataDisposition::CopyTaken ? "copy-taken" : "accepted-loss";
}

// Two limits apply: a generous one on the file and kPublicKeyMaximum on the key once trimmed, so
// surrounding white space does not count against the key. The private key check comes last, and
// the message it leads to names the file but never shows its content.
Result<std::string> read_public_key_file(const std::filesystem::path& path) {
    // The bound is 8,388,608 bytes, which keeps a huge file from being read into memory whole.
    constexpr std::uint64_t kFileBound = 8 * 1024 * 1024;
    const std::string shown = path_display_text(path);
    auto read = platform::read_regular_file(path, kFileBound, platform::Links::Follow);
    switch (read.status) {
        case platform::FileReadStatus::Read:
            break;
        case platform::FileReadStatus::TooLarge:
            // Past the bound the trimmed text could never fit either.
            return make_unusable_failure(failure_format("The public key file [{}] is empty or larger than {} bytes.",
                                                     shown, kPublicKeyMaximum));
        case platform::FileReadStatus::NotRegular:
        case platform::FileReadStatus::OpenFailed:
        case platform::FileReadStatus::ReadFailed:
            return make_unusable_failure(failure_format("Could not read the public key file [{}].", shown));
    }
    if (!utf8::is_valid(read.bytes)) {
        return make_unusable_failure(failure_format("Could not read the public key file [{}].", shown));
    }
    std::string_view key = utf8::trim_white_space(read.bytes);
    if (key.empty() || key.size() > kPublicKeyMaximum) {
        return make_unusable_failure(failure_format("The public key file [{}] is empty or larger than {} bytes.",
                                                 shown, kPublicKeyMaximum));
    }
    if (holds_private_key(key)) return make_private_key_failure(path);
    return std::string(key);
}

// Looks for the marker anywhere in the text: PEM headers such as "BEGIN OPENSSH PRIVATE KEY"
// contain the first, and PuTTY key files open with the second. The match is case-sensitive.
bool holds_private_key(std::string_view key) {
    return key.find("PRIVATE KEY") != std::string_view::npos ||
           key.find("PuTTY-User-Key-File-") != std::string_view::npos;
}

CommandFailure make_private_key_failure(const std::filesystem::path& path) {
    return make_unusable_failure(
        failure_format("The file [{}] is a private key; pass the public half instead.", path_display_text(path)));
}

// Trims each pattern but does not check its cron syntax. A blank pattern is an error rather than
// skipped, and it is reported before an excess of patterns.
Result<std::vector<std::string>> parse_schedule_patterns(const std::vector<std::string>& values) {
    std::vector<std::string> patterns;
    for (const std::string& value : values) {
        const std::string_view pattern = utf8::trim_white_space(value);
        if (pattern.empty()) return make_unusable_failure("--schedule needs a cron pattern.");
        patterns.emplace_back(pattern);
    }
    if (patterns.size() > kSchedulePatternMaximum) {
        return make_unusable_failure(
            failure_format("A schedule takes at most {} --schedule patterns.", kSchedulePatternMaximum));
    }
    return patterns;
}

// Drops the parser's reason for refusing, so the caller can try a second reading and word its own
// message.
std::optional<OffsetDateTime> try_parse_rfc3339_instant(std::string_view text) {
    auto parsed = parse_rfc3339_timestamp(text);
    if (!parsed) return std::nullopt;
    return *parsed;
}

// An absent or blank --until is a success holding no value. Otherwise the text is tried as a full
// timestamp first, then with seconds added, and fails only when neither reads.
Result<std::optional<OffsetDateTime>> parse_schedule_until(const ScheduleFlags& flags) {
    using namespace cli_inputs;
    if (!flags.until) return std::optional<OffsetDateTime>();
    const std::string_view text = utf8::trim_white_space(*flags.until);
    if (text.empty()) return std::optional<OffsetDateTime>();
    if (auto instant = try_parse_rfc3339_instant(text)) return instant;
    const std::size_t t = text.find('T');
    if (t != std::string_view::npos) {
        // In "2026-12-01T18:00Z" the T is at 10 and the zone at 16, so ":00" goes in there and
        // gives "2026-12-01T18:00:00Z". A text with seconds has a colon at that place and is not
        // touched.
        const std::size_t zone = t + kMinuteZoneOffset;
        if (zone < text.size() && (text[zone] == 'Z' || text[zone] == 'z' || text[zone] == '+' || text[zone] == '-')) {
            std::string with_seconds(text.substr(0, zone));
            with_seconds += ":00";
            with_seconds += text.substr(zone);
            if (auto instant = try_parse_rfc3339_instant(with_seconds)) return instant;
        }
    }
    return make_unusable_failure(failure_format(
        "--until must be a date and time with a zone, such as 2026-12-01T18:00Z (got \"{}\").", text));
}

// The end is parsed even without patterns, so a malformed --until is reported as such before the
// missing --schedule is.
Result<std::optional<ScheduleRequest>> parse_schedule_options(const ScheduleFlags& flags) {
    HARBRIX_TRY(std::vector<std::string> patterns, parse_schedule_patterns(flags.patterns));
    HARBRIX_TRY(std::optional<OffsetDateTime> until, parse_schedule_until(flags));
    if (patterns.empty()) {
        // No schedule flags at all is a valid choice and gives an empty value, not a failure.
        if (!until && !flags.timezone) return std::optional<ScheduleRequest>();
        return make_unusable_failure("--until and --timezone need at least one --schedule '<cron>'.");
    }
    std::string timezone(flags.timezone ? utf8::trim_white_space(*flags.timezone) : std::string_view());
    if (timezone.empty()) timezone = "UTC";
    return std::optional<ScheduleRequest>(ScheduleRequest{std::move(patterns), std::move(timezone), until});
}

// Splits on runs of separators, so no word is ever empty and a blank line gives no words. Quotes
// have no meaning here. The words point into the line, which must outlive them.
std::vector<std::string_view> split_words(std::string_view line) {
    constexpr std::string_view kSeparators = " \t\n\f\r";
    std::vector<std::string_view> words;
    std::size_t at = line.find_first_not_of(kSeparators);
    while (at != std::string_view::npos) {
        // The last word has no separator after it, so the search result is capped to the end of
        // the line.
        const std::size_t end = std::min(line.find_first_of(kSeparators, at), line.size());
        words.push_back(line.substr(at, end - at));
        at = line.find_first_not_of(kSeparators, end);
    }
    return words;
}

// Returns the name itself when it is a plain script name. The stem allows only ASCII letters,
// digits, "_" and "-", which rules out slashes and further dots: "cron_job.php" passes, "../a.php"
// and "a.b.php" do not.
std::optional<std::string_view> php_script_name(std::string_view name) {
    constexpr std::string_view kSuffix = ".php";
    // The size test refuses a bare ".php", whose empty stem would otherwise pass the character
    // check.
    if (name.size() <= kSuffix.size() || !name.ends_with(kSuffix)) return std::nullopt;
    const std::string_view stem = name.substr(0, name.size() - kSuffix.size());
    const bool plain = std::all_of(stem.begin(), stem.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
    if (!plain) return std::nullopt;
    return name;
}

// Stops at the first piece that is not a claim type and returns its failure, so a list is never
// partly accepted. Duplicates stay in, in the order typed.
Result<std::vector<std::string>> parse_claim_type_list(std::string_view text) {
    const std::vector<std::string> pieces = read_comma_list(std::string(text));
    if (pieces.empty()) return make_unusable_failure("--volume-types names at least one claim type, separated by commas.");
    std::vector<std::string> types;
    types.reserve(pieces.size());
    for (const std::string& piece : pieces) {
        HARBRIX_TRY(std::string type, parse_claim_type(piece));
        types.push_back(std::move(type));
    }
    return types;
}

std::string format_claim_type_list(const std::vector<std::string>& types) {
    return join_texts(types, ", ");
}

// White space around the UUID is ignored, but the message shows the text as it was passed in.
Result<Uuid> parse_uuid_argument(std::string_view text) {
    if (auto uuid = parse_uuid(utf8::trim_white_space(text))) return *uuid;
    return make_unusable_failure(failure_format("[{}] is not a UUID.", text));
}

// Validates without converting: the result is the trimmed text as typed, not a form rebuilt from
// the parsed UUID.
Result<std::string> check_uuid_argument_text(std::string_view text) {
    const std::string_view trimmed = utf8::trim_white_space(text);
    auto checked = parse_uuid_argument(trimmed);
    if (!checked) return std::move(checked).failure();
    return std::string(trimmed);
}

}  // namespace harbrix::cli
