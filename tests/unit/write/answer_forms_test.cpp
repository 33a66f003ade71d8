// A write's answer says what the write carried out: print_answer takes it, and the read forms
// (print_read_answer, print_read_record_answer, print_read_api_document, RenderedAnswer::read)
// keep nothing. The compiler cannot tell a write's answer from a read's, so the sources are read
// for the places that can only print a write's: the body of a printer handed a WriteOutcome (and
// of a function of its file it hands the write's result to), and what follows a gate
// (gate_write, decide_write_gate) in its block. There a read form prints only a dry run: under
// `!outcome.is_sent()` (or the else of `outcome.is_sent()`), or `gate == WriteGate::DryRun`.
// A write sent outside the gate is a read or a write by what the API does with it, which its
// source does not say; its handler passes what it carried out by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <filesystem>
#include <optional>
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

// The position just past the bracket that closes the one at `open`, or npos.
std::size_t past_match(const std::string& code, std::size_t open) {
    const char first = code[open];
    const char last = first == '(' ? ')' : first == '{' ? '}' : first == '[' ? ']' : '>';
    int depth = 0;
    for (std::size_t i = open; i < code.size(); ++i) {
        if (code[i] == first) ++depth;
        if (code[i] == last && --depth == 0) return i + 1;
    }
    return std::string::npos;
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

bool names_a_dry_run(const std::string& condition) {
    static const std::regex dry_run(R"(!\s*\w+\s*(\.|->)\s*is_sent\s*\(\s*\)|==\s*WriteGate\s*::\s*DryRun)");
    return std::regex_search(condition, dry_run);
}

bool names_a_send(const std::string& condition) {
    static const std::regex sent(R"((^|[^!\s])\s*\b\w+\s*(\.|->)\s*is_sent\s*\(\s*\)|!=\s*WriteGate\s*::\s*DryRun)");
    static const std::regex negated(R"(!\s*\w+\s*(\.|->)\s*is_sent)");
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

// The body of the function or lambda whose parameter list holds `inside`: the list closes, and
// a body (past any const, noexcept or return type) follows.
std::optional<Scope> body_taking(const std::string& code, std::size_t inside) {
    int depth = 0;
    std::size_t close = inside;
    for (; close < code.size(); ++close) {
        const char c = code[close];
        if (c == '(' || c == '<' || c == '[' || c == '{') ++depth;
        if (c == '>' || c == ']' || c == '}') --depth;
        if (c == ')' && depth-- == 0) break;
        if (depth < 0 || (depth == 0 && (c == ';' || c == '='))) break;
    }
    if (close >= code.size() || code[close] != ')') return std::nullopt;
    std::size_t body = close + 1;
    while (body < code.size() && code[body] != '{' && code[body] != ';' && code[body] != ',' &&
           code[body] != ')' && code[body] != '=') {
        ++body;
    }
    if (body >= code.size() || code[body] != '{') return std::nullopt;
    const std::size_t end = past_match(code, body);
    if (end == std::string::npos) return std::nullopt;
    return Scope{body, end};
}

bool within(const std::vector<Scope>& scopes, std::size_t at) {
    return std::any_of(scopes.begin(), scopes.end(),
                       [&](const Scope& scope) { return at > scope.begin && at < scope.end; });
}

// The bodies of functions and lambdas that take a WriteOutcome, the rest of each block from its
// gate on, and the bodies of this file's functions that such a printer hands the
// result of its write to (a wait that follows what the write started prints the write's answer).
std::vector<Scope> write_answer_scopes(const std::string& code) {
    std::vector<Scope> scopes;
    for (std::size_t at = code.find("WriteOutcome<"); at != std::string::npos;
         at = code.find("WriteOutcome<", at + 1)) {
        if (at > 0 && is_name_character(code[at - 1])) continue;
        const std::size_t type_end = past_match(code, at + std::string_view("WriteOutcome").size());
        if (type_end == std::string::npos) continue;
        if (auto body = body_taking(code, type_end)) scopes.push_back(*body);
    }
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
    const std::vector<Scope> printers = scopes;
    for (std::size_t at = code.find("result()"); at != std::string::npos; at = code.find("result()", at + 1)) {
        if (!within(printers, at) || at == 0 || (code[at - 1] != '.' && code[at - 1] != '>')) continue;
        // The call the result is an argument of, and the name it calls.
        int depth = 0;
        std::size_t open = at;
        while (open > 0 && depth >= 0) {
            --open;
            if (code[open] == ')') ++depth;
            if (code[open] == '(') --depth;
        }
        std::size_t name_end = open;
        while (name_end > 0 && std::isspace(static_cast<unsigned char>(code[name_end - 1]))) --name_end;
        std::size_t name_begin = name_end;
        while (name_begin > 0 && is_name_character(code[name_begin - 1])) --name_begin;
        const std::string name = code.substr(name_begin, name_end - name_begin);
        if (name.empty()) continue;
        for (std::size_t def = code.find(name); def != std::string::npos; def = code.find(name, def + 1)) {
            const std::size_t after = def + name.size();
            if ((def > 0 && is_name_character(code[def - 1])) || after >= code.size() || code[after] != '(') {
                continue;
            }
            if (auto body = body_taking(code, after + 1)) scopes.push_back(*body);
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
    // The scan itself first, on the shapes a write's printer takes and on reads beside writes.
    const struct {
        const char* source;
        bool found;
    } cases[] = {
        {"[&](const WriteOutcome<T>& outcome) { return print_read_answer(c, m, v, t); }", true},
        {"[&](const WriteOutcome<T>& outcome) { return print_answer(c, m, v, t, outcome.carried_out()); }", false},
        {"Status p(const WriteOutcome<T>& o) {\n  if (!o.is_sent()) return print_read_answer(c, m, v, t);\n"
         "  return print_read_answer(c, m, v, t);\n}",
         true},
        {"Status p(const WriteOutcome<T>& o) {\n  if (!o.is_sent()) return print_read_answer(c, m, v, t);\n"
         "  return print_answer(c, m, v, t, o.carried_out());\n}",
         false},
        {"Status p(platform::Context& c, const WriteOutcome<T>& outcome) {\n  if (!outcome.is_sent()) {\n"
         "    const Json v = f(\"}\");\n    return print_read_answer(c, m, v, t);\n  }\n"
         "  return print_answer(c, m, v, t, outcome.carried_out());\n}",
         false},
        {"Status p(const WriteOutcome<T>& o) {\n  if (o.is_sent()) {\n    return print_answer(c, m, v, t, d);\n"
         "  } else {\n    return print_read_answer(c, m, v, t);\n  }\n}",
         false},
        {"Status p(const WriteOutcome<T>& o) {\n  if (o.is_sent()) {\n    x();\n  }\n"
         "  return print_read_record_answer(c, m, r, j, t);\n}",
         true},
        {"Status p(const WriteOutcome<T>& o) {\n  if (!o.is_sent()) { x(); }\n"
         "  HARBRIX_CHECK(print_read_api_document(c, m, v));\n  return {};\n}",
         true},
        {"RenderedAnswer a(const WriteOutcome<T>& o) { return RenderedAnswer::read(t, v); }", true},
        {"Status p(const WriteOutcome<T>&);\nStatus r() { return print_read_answer(c, m, v, t); }", false},
        {"Status w() {\n  if (args.show) return print_read_answer(c, m, v, t);\n"
         "  HARBRIX_TRY(WriteGate gate, gate_write(g.dry_run, g.confirm, d));\n"
         "  if (gate == WriteGate::DryRun) {\n    return print_read_answer(c, m, v, t);\n  }\n"
         "  return print_answer(c, m, v, t, CarriedOut::Change);\n}\n"
         "Status r() { return print_read_answer(c, m, v, t); }",
         false},
        {"Status wait(const Ctx& c, Recovery r) {\n  follow(r);\n  return print_read_answer(c, m, v, t);\n}\n"
         "Status w() {\n  return run_gated_write(c, g, d, send, [&](const WriteOutcome<Recovery>& outcome) {\n"
         "    if (outcome.is_sent() && wait) return wait(c, outcome.result());\n"
         "    return print_answer(c, m, v, t, outcome.carried_out());\n  });\n}",
         true},
        {"Status show(const Ctx& c) { return print_read_answer(c, m, v, t); }\n"
         "Status p(const WriteOutcome<Recovery>& o) {\n  if (!o.is_sent()) return print_read_answer(c, m, v, t);\n"
         "  return print_answer(c, m, v, render(o.result()), o.carried_out());\n}",
         false},
        {"Status w() {\n  HARBRIX_TRY(WriteGate gate, gate_write(g.dry_run, g.confirm, d));\n"
         "  send();\n  return print_read_answer(c, m, v, t);\n}",
         true},
        {"Status w() {\n  if (!g.confirm) return print_read_answer(c, m, v, t);\n"
         "  Result<WriteGate> gate = decide_write_gate(g.dry_run, g.confirm);\n"
         "  if (*gate == WriteGate::DryRun) return print_read_answer(c, m, v, t);\n"
         "  send();\n  HARBRIX_CHECK(print_read_answer(c, m, v, t));\n  return {};\n}",
         true},
        {"Status w() {\n  return run_gated_write(c, g, d, [&] { return send(); },\n"
         "      [&](const WriteOutcome<T>& outcome) {\n        // print_read_answer is for reads\n"
         "        return print_kind_tagged_write_outcome(c, m, \"print_read_answer(\", outcome, j, r);\n"
         "      });\n}",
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
