// A write's answer says what the write carried out: print_answer takes it, and the read forms
// (print_read_answer, print_read_record_answer, print_read_api_document, RenderedAnswer::read)
// keep nothing. A write whose answer is a sent WriteOutcome needs no reading: the outcome is
// made only with the run's Context and keeps what the write did as it is made, whatever its
// printer's shape (outcome_test.cpp checks that when it is compiled). What the type cannot hold
// is a write sent by hand with no outcome, whose handler passes what it carried out itself, so
// the sources are read for what follows a gate (gate_write, decide_write_gate) in its block:
// there a read form prints only a dry run, under a condition that holds only for one
// (`gate == WriteGate::DryRun`, `!outcome.is_sent()`, or the else of a send's). A write sent
// outside the gate is a read or a write by what the API does with it, which its source does not
// say; its handler passes what it carried out by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <filesystem>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/source_scan.hpp"

namespace harbrix {
namespace answer_forms_test {
namespace {

namespace fs = std::filesystem;

bool is_name_character(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The source with its comments and the insides of its literals turned to spaces (line breaks
// kept), so that no text in them reads as code and every brace left is one.
std::string code_of(std::string_view source) {
    std::string code(source);
    std::size_t i = 0;
    const auto blank = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to && k < code.size(); ++k) {
            if (code[k] != '\n') code[k] = ' ';
        }
    };
    while (i < code.size()) {
        if (code.compare(i, 2, "//") == 0) {
            const std::size_t end = code.find('\n', i);
            blank(i, end == std::string::npos ? code.size() : end);
            i = end == std::string::npos ? code.size() : end;
        } else if (code.compare(i, 2, "/*") == 0) {
            const std::size_t end = code.find("*/", i + 2);
            const std::size_t stop = end == std::string::npos ? code.size() : end + 2;
            blank(i, stop);
            i = stop;
        } else if (code[i] == 'R' && i + 1 < code.size() && code[i + 1] == '"' &&
                   (i == 0 || !is_name_character(code[i - 1]) || code[i - 1] == 'u' || code[i - 1] == '8' ||
                    code[i - 1] == 'L' || code[i - 1] == 'U')) {
            const std::size_t open = code.find('(', i + 2);
            if (open == std::string::npos) break;
            const std::string close = ")" + code.substr(i + 2, open - i - 2) + "\"";
            const std::size_t end = code.find(close, open);
            const std::size_t stop = end == std::string::npos ? code.size() : end + close.size();
            blank(i, stop);
            i = stop;
        } else if (code[i] == '"' || (code[i] == '\'' && (i == 0 || !std::isxdigit(static_cast<unsigned char>(
                                                                         code[i - 1]))))) {
            // A quote after a hex digit is a digit separator (1'000), not a character literal.
            const char quote = code[i];
            std::size_t k = i + 1;
            while (k < code.size() && code[k] != quote && code[k] != '\n') k += code[k] == '\\' ? 2 : 1;
            blank(i, k + 1);
            i = k + 1;
        } else {
            ++i;
        }
    }
    return code;
}

// The statement text before `at` back to the last `;`, `{` or `}` outside parentheses, and where
// it starts: the head of the block opened at `at`, or of the statement that holds `at`.
std::pair<std::size_t, std::string> head_before(const std::string& code, std::size_t at) {
    int depth = 0;
    std::size_t i = at;
    while (i > 0) {
        const char c = code[i - 1];
        if (c == ')') ++depth;
        if (c == '(') --depth;
        if (depth <= 0 && (c == ';' || c == '{' || c == '}')) break;
        --i;
    }
    return {i, code.substr(i, at - i)};
}

std::string trimmed(std::string text) {
    const auto first = text.find_first_not_of(" \t\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

// The parts of `condition` joined by `joint` ("||" or "&&").
std::vector<std::string> parts_of(const std::string& condition, std::string_view joint) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at = condition.find(joint); at != std::string::npos;
         at = condition.find(joint, from)) {
        parts.push_back(condition.substr(from, at - from));
        from = at + joint.size();
    }
    parts.push_back(condition.substr(from));
    return parts;
}

// Whether the condition holds only for a dry run: one that names it, and no other way (`||`)
// for it to hold.
bool names_a_dry_run(const std::string& condition) {
    static const std::regex dry_run(R"(!\s*\w+\s*(\.|->)\s*is_sent\s*\(\s*\)|==\s*WriteGate\s*::\s*DryRun)");
    const auto parts = parts_of(condition, "||");
    return std::all_of(parts.begin(), parts.end(),
                       [](const std::string& part) { return std::regex_search(part, dry_run); });
}

// Whether the condition holds for every send, so that its else holds only for a dry run: one
// that names a send, which nothing else must hold with (`&&`).
bool names_a_send(const std::string& condition) {
    static const std::regex sent(R"((^|[^!\s])\s*\b\w+\s*(\.|->)\s*is_sent\s*\(\s*\)|!=\s*WriteGate\s*::\s*DryRun)");
    static const std::regex negated(R"(!\s*\w+\s*(\.|->)\s*is_sent)");
    if (condition.find("&&") != std::string::npos)
        return false;
    return std::regex_search(condition, sent) && !std::regex_search(condition, negated);
}

// Whether the statement or block whose head starts at `start` runs only for a dry run: its own
// condition names one, or it is the else of a condition that names a send.
bool runs_for_a_dry_run(const std::string& code, std::size_t start, const std::string& head) {
    const std::string text = trimmed(head);
    if (names_a_dry_run(text)) return true;
    if (!text.starts_with("else") || (text.size() > 4 && is_name_character(text[4]))) return false;
    std::size_t before = start;
    while (before > 0 && std::isspace(static_cast<unsigned char>(code[before - 1]))) --before;
    if (before == 0) return false;
    std::string previous;
    if (code[before - 1] == '}') {
        // The block that the else follows: find its opening brace.
        int depth = 0;
        std::size_t open = before;
        while (open > 0) {
            --open;
            if (code[open] == '}') ++depth;
            if (code[open] == '{' && --depth == 0) break;
        }
        previous = head_before(code, open).second;
    } else {
        previous = head_before(code, before - 1).second;
    }
    previous = trimmed(previous);
    return previous.starts_with("if") && names_a_send(previous);
}

struct Scope {
    std::size_t begin;
    std::size_t end;
};

// The rest of each block from its gate on.
std::vector<Scope> write_answer_scopes(const std::string& code) {
    std::vector<Scope> scopes;
    for (const std::string_view gate : {std::string_view("gate_write("), std::string_view("decide_write_gate(")}) {
        for (std::size_t at = code.find(gate); at != std::string::npos; at = code.find(gate, at + 1)) {
            if (at > 0 && is_name_character(code[at - 1])) continue;
            // The rest of the block the call stands in.
            int depth = 0;
            std::size_t end = at;
            for (; end < code.size(); ++end) {
                if (code[end] == '{') ++depth;
                if (code[end] == '}' && depth-- == 0) break;
            }
            scopes.push_back({at, end});
        }
    }
    return scopes;
}

constexpr std::string_view read_forms[] = {"print_read_answer", "print_read_record_answer",
                                           "print_read_api_document", "RenderedAnswer::read"};

// "file:line: text" for each read form that prints a write's answer.
std::vector<std::string> write_answers_in_read_forms(const fs::path& file, const std::string& source) {
    const std::string code = code_of(source);
    const std::vector<Scope> scopes = write_answer_scopes(code);
    std::vector<std::string> found;
    if (scopes.empty()) return found;
    for (const std::string_view form : read_forms) {
        for (std::size_t at = code.find(form); at != std::string::npos; at = code.find(form, at + 1)) {
            const std::size_t after = at + form.size();
            if ((at > 0 && is_name_character(code[at - 1]) && form != "RenderedAnswer::read") ||
                (after < code.size() && is_name_character(code[after]))) {
                continue;
            }
            for (const Scope& scope : scopes) {
                if (at <= scope.begin || at >= scope.end) continue;
                // The statement that holds the call, then each block around it inside the scope.
                auto [start, head] = head_before(code, at);
                bool dry_run = runs_for_a_dry_run(code, start, head);
                int depth = 0;
                for (std::size_t i = at; !dry_run && i > scope.begin; --i) {
                    if (code[i - 1] == '}') ++depth;
                    if (code[i - 1] == '{' && depth-- == 0) {
                        depth = 0;
                        auto [block_start, block_head] = head_before(code, i - 1);
                        dry_run = runs_for_a_dry_run(code, block_start, block_head);
                    }
                }
                if (dry_run) continue;
                const std::size_t line = static_cast<std::size_t>(std::count(code.begin(), code.begin() + at, '\n'));
                const std::size_t from = source.rfind('\n', at);
                const std::size_t to = source.find('\n', at);
                found.push_back(file.string() + ":" + std::to_string(line + 1) + ": " +
                                trimmed(source.substr(from == std::string::npos ? 0 : from + 1,
                                                      to == std::string::npos ? std::string::npos : to - from - 1)));
                break;
            }
        }
    }
    return found;
}

TEST(AnswerForms, AWritesAnswerIsNeverPrintedByAFormThatKeepsNothing) {
    // The scan itself first, on the shapes a write sent by hand takes after its gate, and on
    // reads beside writes.
    const struct {
        const char* source;
        bool found;
    } cases[] = {
        {"Status w() {\n  if (args.show) return print_read_answer(c, m, v, t);\n"
         "  HARBRIX_TRY(WriteGate gate, gate_write(g.dry_run, g.confirm, d));\n"
         "  if (gate == WriteGate::DryRun) {\n    return print_read_answer(c, m, v, t);\n  }\n"
         "  return print_answer(c, m, v, t, CarriedOut::Change);\n}\n"
         "Status r() { return print_read_answer(c, m, v, t); }",
         false},
        {"Status w() {\n  HARBRIX_TRY(WriteGate gate, gate_write(g.dry_run, g.confirm, d));\n"
         "  send();\n  return print_read_answer(c, m, v, t);\n}",
         true},
        {"Status w() {\n  if (!g.confirm) return print_read_answer(c, m, v, t);\n"
         "  Result<WriteGate> gate = decide_write_gate(g.dry_run, g.confirm);\n"
         "  if (*gate == WriteGate::DryRun) return print_read_answer(c, m, v, t);\n"
         "  send();\n  HARBRIX_CHECK(print_read_answer(c, m, v, t));\n  return {};\n}",
         true},
        // A dry run's test joined with another way for the condition to hold holds for a send.
        {"Status w() {\n  HARBRIX_TRY(WriteGate gate, gate_write(g.dry_run, g.confirm, d));\n"
         "  if (gate == WriteGate::DryRun || args.quiet) return print_read_answer(c, m, v, t);\n"
         "  send();\n  return print_answer(c, m, v, t, CarriedOut::Change);\n}",
         true},
        {"Status w() {\n  HARBRIX_TRY(WriteGate gate, gate_write(g.dry_run, g.confirm, d));\n"
         "  if (gate == WriteGate::DryRun && args.quiet) return print_read_answer(c, m, v, t);\n"
         "  send();\n  return print_answer(c, m, v, t, CarriedOut::Change);\n}",
         false},
        // The else of a send's test joined with another holds for a send too.
        {"Status w() {\n  HARBRIX_TRY(WriteGate gate, gate_write(g.dry_run, g.confirm, d));\n"
         "  if (gate != WriteGate::DryRun && args.wait) {\n    return print_answer(c, m, v, t, "
         "d);\n"
         "  } else {\n    return print_read_answer(c, m, v, t);\n  }\n}",
         true},
        {"Status w() {\n  HARBRIX_TRY(WriteGate gate, gate_write(g.dry_run, g.confirm, d));\n"
         "  if (gate != WriteGate::DryRun) {\n    return print_answer(c, m, v, t, d);\n"
         "  } else {\n    return print_read_answer(c, m, v, t);\n  }\n}",
         false},
        {"Status w() {\n  HARBRIX_TRY(WriteGate gate, gate_write(g.dry_run, g.confirm, d));\n"
         "  // print_read_answer is for reads\n"
         "  return print_answer(c, m, v, \"print_read_answer(\", CarriedOut::Change);\n}",
         false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(write_answers_in_read_forms("case.cpp", c.source).empty(), !c.found) << c.source;
    }

    const std::vector<std::string> found =
        testing::scan_sources([](const fs::path&) { return false; }, write_answers_in_read_forms);
    EXPECT_TRUE(found.empty()) << "a write's answer prints with print_answer and what it carried out:\n"
                               << ::testing::PrintToString(found);
}

}  // namespace
}  // namespace answer_forms_test
}  // namespace harbrix
