#include "commands/application/htaccess_review.hpp"

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "cli/inputs.hpp"
#include "cli/tree/application.hpp"
#include "core/utf8.hpp"
#include "output/answer.hpp"
#include "platform/files.hpp"

namespace harbrix {
namespace application_htaccess_review {
namespace {

constexpr std::uint64_t kHtaccessLimit = 65536;
constexpr std::string_view kReviewRequired = "Review required before replacing .htaccess.";

constexpr std::string_view kPrelude[] = {
    "RewriteEngine On",
    "RewriteCond %{REQUEST_FILENAME} !-f",
    "RewriteCond %{REQUEST_FILENAME} !-d",
};

// The entry script of "RewriteRule ^ <target> [L]", where the target may carry one leading
// slash.
std::optional<std::string_view> front_controller_entry(std::string_view rule) {
    const auto words = cli::split_words(rule);
    if (words.size() != 4 || words[0] != "RewriteRule" || words[1] != "^" || words[3] != "[L]") return std::nullopt;
    std::string_view target = words[2];
    if (target.starts_with('/')) target.remove_prefix(1);
    return cli::php_script_name(target);
}

// Unlike the entry script, the not-found page must be given from the document root.
std::optional<std::string_view> not_found_page(std::string_view line) {
    const auto words = cli::split_words(line);
    if (words.size() != 3 || words[0] != "ErrorDocument" || words[1] != "404" || !words[2].starts_with('/')) {
        return std::nullopt;
    }
    return cli::php_script_name(words[2].substr(1));
}

Result<std::string> read_htaccess_text(const std::filesystem::path& path) {
    // The file is opened without waiting (a FIFO is refused) and checked on the open
    // descriptor, so the file checked is the file read.
    auto read = platform::read_regular_file(path, kHtaccessLimit, platform::Links::Follow);
    switch (read.status) {
        case platform::FileReadStatus::Read:
            break;
        case platform::FileReadStatus::NotRegular:
            return make_unusable_failure("Choose a regular .htaccess file.");
        case platform::FileReadStatus::OpenFailed:
            if (read.error == ENOENT || read.error == ENOTDIR || read.error == ELOOP || read.error == ENAMETOOLONG) {
                return make_unusable_failure("Choose a regular .htaccess file.");
            }
            return make_unusable_failure(failure_format("Cannot open .htaccess: {}", std::strerror(read.error)));
        case platform::FileReadStatus::ReadFailed:
            return make_unusable_failure(failure_format("Cannot read .htaccess: {}", std::strerror(read.error)));
        case platform::FileReadStatus::TooLarge:
            return make_unusable_failure(".htaccess exceeds the 64 KiB limit.");
    }
    if (!utf8::is_valid(read.bytes)) return make_unusable_failure(".htaccess must contain UTF-8 text.");
    return std::move(read.bytes);
}

}  // namespace
}  // namespace application_htaccess_review

std::optional<MeaningfulLine> next_meaningful_htaccess_line(HtaccessLineScanner& scanner) {
    while (!scanner.rest.empty()) {
        const std::size_t end = scanner.rest.find('\n');
        std::string_view line = scanner.rest.substr(0, end);
        scanner.rest.remove_prefix(end == std::string_view::npos ? scanner.rest.size() : end + 1);
        if (line.ends_with('\r') && end != std::string_view::npos) line.remove_suffix(1);
        ++scanner.consumed;
        line = utf8::trim_white_space(line);
        if (line.empty()) continue;
        if (line.starts_with('#') && !line.ends_with('\\')) continue;
        return MeaningfulLine{scanner.consumed, line};
    }
    return std::nullopt;
}

std::optional<std::uint64_t> next_mismatched_htaccess_line(HtaccessLineMatcher& matcher) {
    while (!matcher.lines.empty() && !matcher.expected.empty()) {
        const MeaningfulLine line = matcher.lines.front();
        const std::string_view expected = matcher.expected.front();
        matcher.lines = matcher.lines.subspan(1);
        matcher.expected = matcher.expected.subspan(1);
        if (cli::split_words(line.text) != cli::split_words(expected)) return line.number;
    }
    return std::nullopt;
}

HtaccessReview review_htaccess(std::string_view text) {
    using namespace application_htaccess_review;
    std::vector<MeaningfulLine> lines;
    HtaccessLineScanner scanner{text};
    while (auto line = next_meaningful_htaccess_line(scanner)) lines.push_back(*line);

    HtaccessReview review;
    const auto entry = lines.size() >= 4 ? front_controller_entry(lines[3].text) : std::nullopt;
    if (!entry) {
        for (const auto& line : lines) review.review_lines.push_back(line.number);
        return review;
    }

    HtaccessLineMatcher prelude{std::span(lines).first(3), kPrelude};
    while (auto number = next_mismatched_htaccess_line(prelude)) review.review_lines.push_back(*number);

    std::optional<std::string_view> not_found;
    for (const auto& line : std::span(lines).subspan(4)) {
        auto page = not_found ? std::nullopt : not_found_page(line.text);
        if (page) {
            not_found = page;
        } else {
            review.review_lines.push_back(line.number);
        }
    }
    if (!review.review_lines.empty()) return review;

    std::string yaml = fmt::format("routing:\n  mode: front-controller\n  entry: {}\n", *entry);
    if (not_found) yaml += fmt::format("  notFound: {}\n", *not_found);
    review.routing_yaml = std::move(yaml);
    return review;
}

Status run_application_migrate_htaccess(platform::Context& context, const GlobalOptions& globals,
                                        const cli::application::MigrateHtaccess& args) {
    using namespace application_htaccess_review;
    HARBRIX_TRY(std::string text, read_htaccess_text(args.file));
    const HtaccessReview review = review_htaccess(text);

    Json answer = Json::object();
    answer["routingYaml"] = review.routing_yaml ? Json(*review.routing_yaml) : Json(nullptr);
    answer["reviewLines"] = review.review_lines;
    // The routing is a document to save as it stands: its line breaks are its own.
    Text shown;
    if (review.routing_yaml) {
        shown = Text::block(*review.routing_yaml);
    } else if (!review.review_lines.empty()) {
        shown = text::format("{} Check directive lines {}.", kReviewRequired,
                             fmt::format("{}", fmt::join(review.review_lines, ", ")));
    } else {
        shown = text::format("{} No supported front-controller rule found.", kReviewRequired);
    }
    HARBRIX_CHECK(print_read_answer(context, output_mode(globals.json), answer, std::move(shown)));
    if (review.routing_yaml) return ok_status();
    return make_reported_failure(ExitKind::Refused, own_failure_words(kReviewRequired));
}

}  // namespace harbrix
