#pragma once
// Parsing whole command lines against the program's own tree, for the argv tables of the
// command suites: the chosen command and its typed record, or the first line of its usage
// failure.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli.hpp"
#include "cli/parser.hpp"
#include "cli/tree/root.hpp"
#include "command_records.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::cases {

using Listing = std::vector<std::pair<std::string, std::string>>;

// The command list of a help page: each subcommand with the text shown beside it.
inline Listing listed_commands(const std::string& help) {
    Listing rows;
    auto start = help.find("Commands:\n");
    if (start == std::string::npos) return rows;
    std::istringstream lines(help.substr(start + 10));
    std::string line;
    while (std::getline(lines, line) && line.starts_with("  ")) {
        auto name_end = line.find(' ', 2);
        auto text_start = line.find_first_not_of(' ', name_end);
        rows.emplace_back(line.substr(2, name_end - 2),
                          text_start == std::string::npos ? "" : line.substr(text_start));
    }
    return rows;
}

struct Outcome {
    ParseOutcome::Kind kind = ParseOutcome::Kind::UsageFailure;
    std::string text;
    std::optional<ParsedLine> line;
    // Set when the parse succeeded and the extraction refused it.
    std::optional<std::string> extraction_failure;
};

inline const Command& tree() {
    static const std::unique_ptr<Command> root = define_root_command();
    return *root;
}

inline Outcome parse_line(const std::vector<std::string>& args) {
    platform::MapEnvironment environment;
    ParseOutcome parsed = parse_arguments(tree(), args, environment);
    Outcome outcome;
    outcome.kind = parsed.kind;
    outcome.text = parsed.text;
    if (parsed.kind == ParseOutcome::Kind::Parsed) {
        auto line = extract_line(tree(), *parsed.matches);
        if (line) {
            outcome.line = std::move(*line);
        } else {
            outcome.extraction_failure = line.failure().message;
        }
    }
    return outcome;
}

inline std::string joined(const std::vector<std::string>& args) {
    std::string line;
    for (const auto& arg : args) {
        line += (line.empty() ? "" : " ") + arg;
    }
    return line;
}

// One command line made of two parts, such as a subcommand and the options every case shares.
inline std::vector<std::string> concat(std::vector<std::string> head,
                                       const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The path below the root of the command a line chose ("backups requests"), or nothing.
inline std::string leaf_of(const std::vector<std::string>& args) {
    Outcome outcome = parse_line(args);
    EXPECT_TRUE(outcome.line) << joined(args) << "\n" << outcome.text;
    if (!outcome.line) {
        return {};
    }
    std::string path = outcome.line->leaf().path();
    return path.substr(path.find(' ') + 1);
}

// The record T of the command a line that must parse chose; a default T (and a failed
// expectation) otherwise.
template <typename T>
T record_of(const std::vector<std::string>& args) {
    Outcome outcome = parse_line(args);
    EXPECT_TRUE(outcome.line) << joined(args) << "\n" << outcome.text;
    if (!outcome.line) {
        return T{};
    }
    const T* record = outcome.line->args.get_if<T>();
    EXPECT_NE(record, nullptr) << joined(args);
    return record != nullptr ? *record : T{};
}

// A refused line: the parser's usage failure, whose first line is compared whole.
struct Refusal {
    std::vector<std::string> argv;
    std::string first_line;
};

inline void expect_refusals(const std::vector<Refusal>& refusals) {
    for (const auto& refusal : refusals) {
        Outcome outcome = parse_line(refusal.argv);
        EXPECT_EQ(outcome.kind, ParseOutcome::Kind::UsageFailure) << joined(refusal.argv);
        EXPECT_EQ(outcome.text.substr(0, outcome.text.find('\n')), refusal.first_line)
            << joined(refusal.argv) << "\n"
            << outcome.text;
    }
}

// The first line of the parser's refusal of a line that leaves out required arguments.
inline const char* const kMissing = "error: the following required arguments were not provided:";

// A line refused for leaving out required arguments, naming each as the usage shows it.
inline void expect_missing(const std::vector<std::string>& argv,
                           const std::vector<std::string>& displays) {
    Outcome outcome = parse_line(argv);
    EXPECT_EQ(outcome.kind, ParseOutcome::Kind::UsageFailure) << joined(argv);
    std::string expected = kMissing;
    for (const auto& display : displays) {
        expected += "\n  " + display;
    }
    EXPECT_TRUE(outcome.text.starts_with(expected + "\n")) << joined(argv) << "\n" << outcome.text;
}

// A command that needs a subcommand, given nothing more, prints its own help as the failure.
inline void expect_help_as_failure(const std::vector<std::string>& argv,
                                   const std::string& usage_line) {
    Outcome outcome = parse_line(argv);
    EXPECT_EQ(outcome.kind, ParseOutcome::Kind::UsageFailure) << joined(argv);
    EXPECT_NE(outcome.text.find("\nUsage: " + usage_line + "\n"), std::string::npos)
        << joined(argv) << "\n"
        << outcome.text;
    EXPECT_EQ(outcome.text.find("error:"), std::string::npos) << outcome.text;
}

// Whether the command at the end of a parsed line reads --company and needs an account.
inline std::pair<bool, bool> dispatch_facts(const std::vector<std::string>& args) {
    Outcome outcome = parse_line(args);
    EXPECT_TRUE(outcome.line) << joined(args) << "\n" << outcome.text;
    if (!outcome.line) {
        return {false, false};
    }
    return {reads_company(outcome.line->path), needs_account(outcome.line->path)};
}

}  // namespace harbrix::cli::cases
