// Files compiled several to a unit share one scope: a name one of them keeps to itself must not
// reach the files after it, where it could clash or, worse, quietly win an overload or a lookup.
// So a batched file keeps everything private to it (its unnamed namespaces, static and constexpr
// functions, types, constants, aliases and using-directives) in a namespace named after the
// file, which no other file of the binaries it is linked into opens, and #undefs every macro it
// defines. This test holds every batched file, as the build lists them, to that.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "support/source_scan.hpp"
#include "support/test_files.hpp"

namespace harbrix::testing {
namespace batched_sources_test {

namespace fs = std::filesystem;

struct Token {
    std::string text;
    int line = 0;
};

bool is_word_start(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool is_word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The file's words and punctuation, without comments, preprocessor lines and the insides of
// literals (a string literal stays as one token, ""). The preprocessor lines go to
// `directives`, when given, each as one token of its whole text.
std::vector<Token> tokens_of(std::string_view text, std::vector<Token>* directives = nullptr) {
    std::vector<Token> tokens;
    int line = 1;
    bool line_start = true;
    std::size_t i = 0;
    auto skip_to_line_end = [&] {
        while (i < text.size() && text[i] != '\n') {
            if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++line;
                ++i;
            }
            ++i;
        }
    };
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
            line_start = true;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '#' && line_start) {
            std::size_t start = i;
            int first_line = line;
            skip_to_line_end();
            if (directives != nullptr) directives->push_back({std::string(text.substr(start, i - start)), first_line});
            continue;
        }
        line_start = false;
        if (text.substr(i, 2) == "//") {
            skip_to_line_end();
            continue;
        }
        if (text.substr(i, 2) == "/*") {
            auto end = text.find("*/", i + 2);
            end = end == std::string_view::npos ? text.size() : end + 2;
            for (std::size_t k = i; k < end; ++k) line += text[k] == '\n';
            i = end;
            continue;
        }
        if (is_word_start(c)) {
            std::size_t start = i;
            while (i < text.size() && is_word_char(text[i])) ++i;
            std::string_view word = text.substr(start, i - start);
            bool raw = i < text.size() && text[i] == '"' && word.ends_with('R') &&
                       (word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR");
            if (raw) {
                auto open = text.find('(', i);
                std::string close = ")" + std::string(text.substr(i + 1, open - i - 1)) + "\"";
                auto end = text.find(close, open);
                end = end == std::string_view::npos ? text.size() : end + close.size();
                for (std::size_t k = i; k < end; ++k) line += text[k] == '\n';
                i = end;
                tokens.push_back({"\"\"", line});
                continue;
            }
            if (i < text.size() && (text[i] == '"' || text[i] == '\'') &&
                (word == "u8" || word == "u" || word == "U" || word == "L")) {
                continue;  // the literal's prefix; the literal follows
            }
            tokens.push_back({std::string(word), line});
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(c))) {
            std::size_t start = i;
            while (i < text.size() && (is_word_char(text[i]) || text[i] == '.' || text[i] == '\'' ||
                                       ((text[i] == '+' || text[i] == '-') && std::strchr("eEpP", text[i - 1])))) {
                ++i;
            }
            tokens.push_back({std::string(text.substr(start, i - start)), line});
            continue;
        }
        if (c == '"' || c == '\'') {
            std::size_t k = i + 1;
            while (k < text.size() && text[k] != c) k += text[k] == '\\' ? 2 : 1;
            i = k + 1;
            tokens.push_back({"\"\"", line});
            continue;
        }
        if (text.substr(i, 2) == "::") {
            tokens.push_back({"::", line});
            i += 2;
            continue;
        }
        tokens.push_back({std::string(1, c), line});
        ++i;
    }
    return tokens;
}

// The namespace a file keeps its private names in: a test's is its stem; a program file's is
// its folder and stem joined by "_", without the folder twice (src/commands/access/received.cpp
// keeps `access_received`, src/commands/files/engine/engine_run.cpp `engine_run`).
std::string own_namespace(const fs::path& file) {
    std::string stem = file.stem().string();
    if (stem.ends_with("_test")) return stem;
    std::string folder = file.parent_path().filename().string();
    if (stem == folder || stem.starts_with(folder + "_")) return stem;
    return folder + "_" + stem;
}

// Who else opens a namespace, given by its path: "<file> opens namespace <path>" for another file
// of one of the file's binaries that opens it or one inside it (from where its names are seen
// unqualified); nothing when none does.
using OpenedByOthers = std::function<std::optional<std::string>(const std::string& path)>;

// Walks the declarations at namespace scope and reports those private to the file that stand
// outside its own namespace: the namespace named after the file that no other file of its
// binaries opens. The walk must end at the file's last token with every namespace closed; a
// file where it cannot is reported, so a construct the walk misreads fails rather than hides
// what follows it.
class Walk {
public:
    Walk(const std::vector<Token>& tokens, std::string own, bool test, const std::set<std::string>& shared,
         OpenedByOthers others)
        : tokens_(tokens), own_(std::move(own)), test_(test), shared_(shared), others_(std::move(others)) {}

    std::vector<std::string> findings() {
        while (namespace_body(false)) {
            findings_.push_back(
                fmt::format("line {}: a `}}` that closes nothing the walk opened", tokens_[at_ - 1].line));
        }
        return std::move(findings_);
    }
    // Every namespace the file opens, as "harbrix::access_received" (after findings()).
    [[nodiscard]] const std::set<std::string>& opened() const { return opened_; }

private:
    static constexpr std::size_t kNone = std::string_view::npos;

    // A declaration's tokens before its end, as indexes; a bracketed group keeps its two ends.
    struct Head {
        std::vector<std::size_t> tokens;
        std::size_t name_end = kNone;    // where the declared name ends: the first "(", "=", "[" or "{"
        std::size_t parameters = kNone;  // the first "(" after the name, in `tokens`
        std::size_t operator_at = kNone;
        bool specialization = false;
        bool templated = false;
    };
    enum class Ends { Semicolon, Body, Braced, Type };

    [[nodiscard]] bool at_end() const { return at_ >= tokens_.size(); }
    [[nodiscard]] const std::string& peek(std::size_t ahead = 0) const {
        static const std::string none;
        return at_ + ahead < tokens_.size() ? tokens_[at_ + ahead].text : none;
    }
    [[nodiscard]] const std::string& text(std::size_t index) const { return tokens_[index].text; }

    void report(int line, const std::string& what) {
        findings_.push_back(fmt::format("line {}: {} outside namespace {}{}", line, what, own_, not_own_));
    }

    // Skips a balanced (...), [...] or {...} starting at the current token.
    void skip_group() {
        int depth = 0;
        do {
            const std::string& t = peek();
            if (t == "(" || t == "[" || t == "{") ++depth;
            if (t == ")" || t == "]" || t == "}") --depth;
            ++at_;
        } while (!at_end() && depth > 0);
    }

    // Skips to the end of a declaration; one that meets the "}" of its namespace first is
    // reported, as the walk could only have misread it.
    void skip_past_semicolon(int line) {
        while (!at_end() && peek() != ";") {
            if (peek() == "}") {
                findings_.push_back(fmt::format("line {}: a declaration the walk cannot read to its end", line));
                return;
            }
            if (peek() == "(" || peek() == "[" || peek() == "{") {
                skip_group();
            } else {
                ++at_;
            }
        }
        ++at_;
    }

    [[nodiscard]] std::string path() const { return fmt::format("{}", fmt::join(scope_, "::")); }

    // Whether the unnamed namespace opening here holds nothing but the file's own namespace.
    [[nodiscard]] bool holds_only_own_namespace() const {
        if (peek(1) != "namespace" || peek(2) != own_ || peek(3) != "{") return false;
        int depth = 0;
        for (std::size_t k = at_ + 3; k < tokens_.size(); ++k) {
            if (tokens_[k].text == "{") ++depth;
            if (tokens_[k].text == "}" && --depth == 0) return k + 1 < tokens_.size() && tokens_[k + 1].text == "}";
        }
        return false;
    }

    // Reads declarations up to the "}" that closes this namespace (true) or the file's end.
    bool namespace_body(bool own) {
        while (!at_end()) {
            const std::string& t = peek();
            int line = tokens_[at_].line;
            if (t == "}") {
                ++at_;
                return true;
            }
            if (t == ";") {
                ++at_;
                continue;
            }
            if (t == "namespace" || (t == "inline" && peek(1) == "namespace")) {
                a_namespace(own, line);
                continue;
            }
            if (t == "extern" && peek(1) == "\"\"" && peek(2) == "{") {
                at_ += 3;
                if (!namespace_body(own)) {
                    findings_.push_back(fmt::format("line {}: a block still open at the file's end", line));
                }
                continue;
            }
            if (t == "using") {
                if (!own) report(line, peek(1) == "namespace" ? "a using-directive" : "a using-declaration or alias");
                skip_past_semicolon(line);
                continue;
            }
            declaration(own, line);
        }
        return false;
    }

    void a_namespace(bool own, int line) {
        bool inline_next = peek() == "inline";
        while (peek() != "namespace") ++at_;
        ++at_;
        const std::size_t depth = scope_.size();
        const std::string outer_not_own = not_own_;
        bool body_own = own;
        if (peek() == "{") {
            // An unnamed namespace reported here is not reported again for each name it holds.
            if (!own && !holds_only_own_namespace()) {
                report(line, "an unnamed namespace");
                body_own = true;
            }
            scope_.emplace_back("{unnamed}");
            opened_.insert(path());
        }
        std::vector<std::pair<std::string, bool>> names;  // each with whether it is inline
        while (!at_end() && peek() != "{" && peek() != "=") {
            const std::string& t = peek();
            ++at_;
            if (t == "inline") {
                inline_next = true;
            } else if (t != "::") {
                names.emplace_back(t, inline_next);
                inline_next = false;
            }
        }
        for (const auto& [name, is_inline] : names) {
            if (peek() == "=") break;
            scope_.push_back(name);
            opened_.insert(path());
            // An inline namespace's names are the enclosing namespace's names too.
            if (name == own_ && is_inline && !body_own) {
                not_own_ = fmt::format(" (an inline namespace {} gives its names to the one around it)", own_);
            } else if (name == own_ && !body_own) {
                if (auto other = others_(path())) {
                    not_own_ = fmt::format(" ({} too)", *other);
                } else {
                    body_own = true;
                }
            }
        }
        if (peek() == "=") {
            if (!own) report(line, "a namespace alias");
            skip_past_semicolon(line);
        } else {
            ++at_;
            if (!namespace_body(body_own)) {
                findings_.push_back(fmt::format("line {}: namespace {} still open at the file's end", line, path()));
            }
        }
        scope_.resize(depth);
        not_own_ = outer_not_own;
    }

    // One declaration or definition at namespace scope.
    void declaration(bool own, int line) {
        Head head;
        if (peek() == "template") {
            if (peek(1) == "<" && peek(2) == ">") {
                head.specialization = true;
                at_ += 3;
            } else if (peek(1) != "<") {
                skip_past_semicolon(line);  // an explicit instantiation
                return;
            } else {
                head.templated = true;
            }
        }
        bool after_parameters = false;  // so ": ..." starts a constructor's initializers
        bool initializers = false;
        bool assigned = false;
        // Template parameters or arguments open before the name's end: their defaults and
        // arguments may hold "=" and "(".
        int angles = 0;
        auto name_ends = [&] {
            if (head.name_end == kNone) head.name_end = head.tokens.size();
        };
        while (!at_end()) {
            const std::string& t = peek();
            if (t == ";") {
                ++at_;
                name_ends();
                classify(own, line, head, Ends::Semicolon);
                return;
            }
            if (t == "}") {
                findings_.push_back(fmt::format("line {}: a declaration the walk cannot read to its end", line));
                return;
            }
            if (t == "[" && peek(1) == "[") {
                skip_group();  // an attribute
                continue;
            }
            if (t == "operator" && head.name_end == kNone) {
                // The operator's own name may be "=", "==", "<=>", "()" or "[]".
                head.operator_at = head.tokens.size();
                head.tokens.push_back(at_++);
                if ((peek() == "(" && peek(1) == ")") || (peek() == "[" && peek(1) == "]")) {
                    head.tokens.push_back(at_++);
                    head.tokens.push_back(at_++);
                }
                while (!at_end() && peek() != "(" && peek() != ";" && peek() != "{" && peek() != "}") {
                    head.tokens.push_back(at_++);
                }
                continue;
            }
            if (t == "(" || t == "[") {
                const std::string before = head.tokens.empty() ? "" : text(head.tokens.back());
                bool operand = before == "decltype" || before == "sizeof" || before == "alignof" ||
                               before == "alignas" || before == "noexcept" || before == "requires" ||
                               before == "__attribute__";
                bool parameters = t == "(" && !assigned && angles == 0 && !operand && !after_parameters;
                if (parameters) {
                    name_ends();
                    head.parameters = head.tokens.size();
                    after_parameters = true;
                } else if (t == "[" && angles == 0) {
                    name_ends();
                }
                head.tokens.push_back(at_);
                skip_group();
                head.tokens.push_back(at_ - 1);
                continue;
            }
            if (!assigned && head.name_end == kNone) {
                if (t == "<") ++angles;
                if (t == ">" && angles > 0) --angles;
            }
            if (t == ":" && after_parameters && !assigned) initializers = true;
            if (t == "=" && angles == 0) {
                name_ends();
                assigned = true;
            }
            if (t == "{") {
                const std::string before = head.tokens.empty() ? "" : text(head.tokens.back());
                bool member_initializer = initializers && before != ")" && before != "}" && before != ".";
                if (assigned || member_initializer) {
                    head.tokens.push_back(at_);
                    skip_group();
                    head.tokens.push_back(at_ - 1);
                    continue;
                }
                name_ends();
                bool type = head.parameters == kNone && is_type_head(head);
                bool variable = head.parameters == kNone || declarator_in_parentheses(head);
                skip_group();
                if (type || variable) {
                    skip_past_semicolon(line);  // the declarators after a type, or the braced initializer's end
                    classify(own, line, head, type ? Ends::Type : Ends::Braced);
                    return;
                }
                classify(own, line, head, Ends::Body);
                return;
            }
            head.tokens.push_back(at_++);
        }
        findings_.push_back(fmt::format("line {}: a declaration that runs to the file's end", line));
    }

    [[nodiscard]] bool is_type_head(const Head& head) const {
        for (std::size_t k : head.tokens) {
            const std::string& t = text(k);
            if (t == "struct" || t == "class" || t == "union" || t == "enum") return true;
        }
        return false;
    }

    // Whether the first parentheses after the name hold the declarator, as a pointer to a
    // function does: `int (*handler)(int)`.
    [[nodiscard]] bool declarator_in_parentheses(const Head& head) const {
        if (head.parameters == kNone || head.parameters != head.name_end) return false;
        std::size_t k = head.tokens[head.parameters] + 1;
        while (k + 1 < tokens_.size() && is_word_start(tokens_[k].text[0]) && tokens_[k + 1].text == "::") k += 2;
        return tokens_[k].text == "*" || tokens_[k].text == "&" || tokens_[k].text == "^";
    }

    // Whether the first parentheses after the name are empty, or hold only `void`.
    [[nodiscard]] bool no_parameters(const Head& head) const {
        const std::size_t open = head.tokens[head.parameters];
        const std::size_t close = head.tokens[head.parameters + 1];
        return close == open + 1 || (close == open + 2 && tokens_[open + 1].text == "void");
    }

    // The declared name, and whether it is qualified by a scope.
    [[nodiscard]] std::pair<std::string, bool> declared_name(const Head& head, Ends ends) const {
        const auto& h = head.tokens;
        auto qualified_at = [&](std::size_t k) {
            if (k > 1 && text(h[k - 1]) == "~") --k;  // a destructor
            return k > 0 && text(h[k - 1]) == "::";
        };
        if (ends == Ends::Type) {
            for (std::size_t k = 0; k < h.size(); ++k) {
                const std::string& t = text(h[k]);
                if (t == "struct" || t == "class" || t == "union" || t == "enum") {
                    std::size_t name = k + 1;
                    while (name < h.size() && (text(h[name]) == "class" || text(h[name]) == "struct" ||
                                               text(h[name]) == "[" || text(h[name]) == "alignas")) {
                        ++name;
                    }
                    if (name >= h.size()) return {"", false};
                    return {text(h[name]), name + 1 < h.size() && text(h[name + 1]) == "::"};
                }
            }
        }
        if (declarator_in_parentheses(head)) {
            std::string name;
            for (std::size_t k = h[head.parameters] + 1; k < h[head.parameters + 1]; ++k) {
                const std::string& t = tokens_[k].text;
                if (t == "[" || t == "(") break;
                if (is_word_start(t[0]) && t != "const" && t != "volatile") name = t;
            }
            return {name, false};
        }
        if (head.operator_at != kNone) return {"operator", qualified_at(head.operator_at)};
        std::size_t end = std::min(head.name_end, h.size());
        if (end == 0) return {"", false};
        return {text(h[end - 1]), qualified_at(end - 1)};
    }

    [[nodiscard]] bool has(const Head& head, std::string_view word) const {
        for (std::size_t k = 0; k < head.tokens.size() && k < head.name_end; ++k) {
            if (text(head.tokens[k]) == word) return true;
        }
        return false;
    }

    void classify(bool own, int line, const Head& head, Ends ends) {
        if (own || head.specialization) return;
        if (!head.tokens.empty() && text(head.tokens.front()) == "static_assert") return;  // declares no name
        auto [name, qualified] = declared_name(head, ends);
        if (qualified) return;  // defines a member or a name declared elsewhere
        // Without a body, `T k(x);` declares a function or a variable initialised in place, which
        // read alike; only `T k();` is surely a function, so any other is held to be a variable.
        bool function = ends == Ends::Body || (ends == Ends::Semicolon && head.parameters != kNone &&
                                               !declarator_in_parentheses(head) && no_parameters(head));
        if (test_) {
            report(line, fmt::format("`{}`", name));
        } else if (ends == Ends::Type) {
            report(line, fmt::format("the type `{}`", name));
        } else if (function) {
            if (has(head, "static") || has(head, "inline") || has(head, "constexpr") || has(head, "consteval") ||
                head.templated) {
                report(line, fmt::format("the function `{}`", name));
            }
        } else if (has(head, "static") || head.templated || (!has(head, "extern") && !shared_.contains(name))) {
            report(line, fmt::format("`{}`", name));
        }
    }

    const std::vector<Token>& tokens_;
    std::size_t at_ = 0;
    std::string own_;
    bool test_;
    const std::set<std::string>& shared_;
    OpenedByOthers others_;
    std::vector<std::string> scope_;
    std::string not_own_;  // why the namespace named after the file, being walked, is not its own
    std::set<std::string> opened_;
    std::vector<std::string> findings_;
};

// Every macro the file defines that it does not #undef by its end, where it would reach the
// files after it.
std::vector<std::string> macros_left_defined(const std::vector<Token>& directives) {
    std::map<std::string, int> defined;
    for (const Token& directive : directives) {
        std::string_view d = directive.text;
        auto word = [&] {
            while (!d.empty() && (d.front() == '#' || std::isspace(static_cast<unsigned char>(d.front())))) {
                d.remove_prefix(1);
            }
            std::size_t n = 0;
            while (n < d.size() && is_word_char(d[n])) ++n;
            std::string_view w = d.substr(0, n);
            d.remove_prefix(n);
            return w;
        };
        std::string_view kind = word();
        if (kind == "define") defined[std::string(word())] = directive.line;
        if (kind == "undef") defined.erase(std::string(word()));
    }
    std::vector<std::pair<int, std::string>> left;
    for (const auto& [name, line] : defined) left.emplace_back(line, name);
    std::sort(left.begin(), left.end());
    std::vector<std::string> findings;
    for (const auto& [line, name] : left) {
        findings.push_back(fmt::format("line {}: the macro `{}` is not #undef'd by the file's end", line, name));
    }
    return findings;
}

// The variables a program header declares `extern`: their definitions are the program's own,
// not a file's.
std::set<std::string> shared_variables() {
    std::set<std::string> names;
    scan_sources([](const fs::path& relative) { return relative.extension() != ".hpp"; },
                 [&](const fs::path&, const std::string& text) {
                     auto tokens = tokens_of(text);
                     for (std::size_t k = 0; k < tokens.size(); ++k) {
                         if (tokens[k].text != "extern") continue;
                         std::size_t end = k;
                         while (end < tokens.size() && tokens[end].text != ";" && tokens[end].text != "(") ++end;
                         if (end < tokens.size() && tokens[end].text == ";") names.insert(tokens[end - 1].text);
                     }
                     return std::vector<std::string>{};
                 });
    return names;
}

struct Checked {
    std::vector<std::string> findings;
    std::set<std::string> opened;
};

// `others` maps a namespace to another file of the binary that opens it.
Checked check(const fs::path& file, std::string_view text, const std::set<std::string>& shared = {},
              const OpenedByOthers& others = {}) {
    bool test = file.stem().string().ends_with("_test");
    std::vector<Token> directives;
    const auto tokens = tokens_of(text, &directives);
    Walk walk(tokens, own_namespace(file), test, shared,
              others ? others : [](const std::string&) { return std::optional<std::string>(); });
    Checked checked{walk.findings(), walk.opened()};
    for (auto& finding : macros_left_defined(directives)) checked.findings.push_back(std::move(finding));
    return checked;
}

OpenedByOthers opened_by(std::map<std::string, std::string> others) {
    return [others = std::move(others)](const std::string& path) -> std::optional<std::string> {
        for (auto it = others.lower_bound(path); it != others.end() && it->first.starts_with(path); ++it) {
            if (it->first == path || it->first.starts_with(path + "::")) {
                return fmt::format("{} opens namespace {}", it->second, it->first);
            }
        }
        return std::nullopt;
    };
}

struct Source {
    std::string target;
    fs::path file;
    std::string text;
};

// Checks every file, each against the namespaces the other files of its binaries open.
std::vector<std::string> check_all(const std::vector<Source>& sources,
                                   const std::map<std::string, std::set<std::string>>& binaries,
                                   const std::set<std::string>& shared) {
    std::vector<std::string> findings;
    std::map<std::string, std::map<std::string, std::set<std::string>>> opened;  // binary -> namespace -> files
    for (const Source& source : sources) {
        auto linked = binaries.find(source.target);
        if (linked == binaries.end()) {
            findings.push_back(fmt::format("{}: its target {} is linked into no binary the build lists",
                                           source.file.string(), source.target));
            continue;
        }
        for (const auto& path : check(source.file, source.text, shared).opened) {
            for (const auto& binary : linked->second) opened[binary][path].insert(source.file.string());
        }
    }
    for (const Source& source : sources) {
        auto linked = binaries.find(source.target);
        if (linked == binaries.end()) continue;
        auto others = [&](const std::string& path) -> std::optional<std::string> {
            for (const auto& binary : linked->second) {
                const auto& paths = opened[binary];
                for (auto it = paths.lower_bound(path); it != paths.end() && it->first.starts_with(path); ++it) {
                    if (it->first != path && !it->first.starts_with(path + "::")) continue;
                    for (const auto& by : it->second) {
                        if (by != source.file.string()) {
                            return fmt::format("{} of {} opens namespace {}", by, binary, it->first);
                        }
                    }
                }
            }
            return std::nullopt;
        };
        for (const auto& finding : check(source.file, source.text, shared, others).findings) {
            findings.push_back(fmt::format("{}: {}", source.file.string(), finding));
        }
    }
    return findings;
}

TEST(BatchedSources, KeepTheirPrivateNamesInANamespaceOfTheirOwn) {
    std::vector<Source> sources;
    for (auto& [target, file] : batched_sources()) sources.push_back({target, file, read_file(file)});
    ASSERT_FALSE(sources.empty()) << "the build lists no batched file";
    const auto findings = check_all(sources, batched_binaries(), shared_variables());
    EXPECT_TRUE(findings.empty()) << fmt::format("{}", fmt::join(findings, "\n"));
}

// Files of different targets share no batch but may share a binary, and with it the namespaces
// they open.
TEST(BatchedSources, AFileSharesItsNamespaceWithNoFileOfItsBinaries) {
    const std::string keys = "namespace harbrix::testing {\nnamespace keys_test {\nTEST(K, A) { }\n}\n}\n";
    const std::string tui = "namespace harbrix::tui {\nnamespace keys_test {\nTEST(K, A) { }\n}\n}\n";
    const std::string more =
        "namespace harbrix::testing::keys_test::more {\nnamespace more_test {\nTEST(K, B) { }\n}\n}\n";
    const std::vector<Source> sources = {{"unit_cli", "unit/cli/keys_test.cpp", keys},
                                         {"unit", "unit/tui/keys_test.cpp", keys},
                                         {"command", "commands/keys_test.cpp", keys},
                                         {"unit", "unit/tui/other/keys_test.cpp", tui},
                                         {"unit_more", "unit/more_test.cpp", more}};
    const std::string seen = "unit/cli/keys_test.cpp: line 3: `TEST` outside namespace keys_test (";
    const std::string also = "unit/tui/keys_test.cpp: line 3: `TEST` outside namespace keys_test (";
    struct Case {
        std::map<std::string, std::set<std::string>> binaries;
        std::vector<std::string> findings;
    };
    const Case cases[] = {
        {{{"unit_cli", {"units"}}, {"unit", {"units"}}, {"command", {"commands"}}, {"unit_more", {"mores"}}}, {
             seen + "unit/tui/keys_test.cpp of units opens namespace harbrix::testing::keys_test too)",
             also + "unit/cli/keys_test.cpp of units opens namespace harbrix::testing::keys_test too)",
         }},
        {{{"unit_cli", {"units"}}, {"unit", {"unit_only"}}, {"command", {"commands"}}, {"unit_more", {"units"}}}, {
             seen + "unit/more_test.cpp of units opens namespace harbrix::testing::keys_test too)",
         }},
        {{{"unit_cli", {"units"}}, {"unit", {"unit_only"}}, {"command", {"commands"}}, {"unit_more", {"mores"}}}, {}},
        {{{"unit_cli", {"units"}}, {"unit", {"unit_only"}}, {"unit_more", {"mores"}}},
         {"commands/keys_test.cpp: its target command is linked into no binary the build lists"}},
    };
    for (const Case& c : cases) EXPECT_EQ(check_all(sources, c.binaries, {}), c.findings);
}

TEST(BatchedSources, TheRuleSeesWhatCanReachANeighbour) {
    struct Case {
        std::string path;
        std::string text;
        std::vector<std::string> findings;
        std::map<std::string, std::string> others = {};  // namespace -> another file of the binary opening it
    };
    const std::string own = " outside namespace access_received";
    // Appended at the end of a file, after what the walk must read past.
    const std::string tail = "static int after() { return 2; }\nusing namespace operations;\n}\n";
    const std::vector<std::string> tail_findings = {"the function `after`" + own, "a using-directive" + own};
    auto after = [&](int line) {
        return std::vector<std::string>{fmt::format("line {}: {}", line, tail_findings[0]),
                                        fmt::format("line {}: {}", line + 1, tail_findings[1])};
    };
    const Case cases[] = {
        {"commands/access/received.cpp",
         "namespace harbrix {\nnamespace access_received {\nnamespace {\nusing namespace operations;\n"
         "int helper() { return 1; }\nstruct Row { int a; };\nconstexpr int kLimit = 3;\n}  // namespace\n"
         "}  // namespace access_received\n"
         "Status run_access_received(Context& c) {\n    using namespace access_received;\n    return helper();\n}\n"
         "Status Thing::Thing() : a_(1), b_{2} { }\nconst Table& table() { static const Table t{1}; return t; }\n"
         "template <> struct fmt::formatter<Row> {};\nextern const int kShared;\n}\n",
         {}},
        {"commands/access/received.cpp",
         "namespace harbrix {\nnamespace {\nint helper() { return 1; }\n}\nusing namespace operations;\n"
         "static int counted() { return 2; }\nconstexpr int kLimit = 3;\nstruct Row { int a; };\n"
         "using Rows = std::vector<Row>;\ntemplate <typename T> T twice(T v) { return v + v; }\n"
         "const char* kName = \"}{\";\nstd::string kWords{\"a\"};\n}\n",
         {"line 2: an unnamed namespace" + own, "line 5: a using-directive" + own,
          "line 6: the function `counted`" + own, "line 7: `kLimit`" + own, "line 8: the type `Row`" + own,
          "line 9: a using-declaration or alias" + own, "line 10: the function `twice`" + own,
          "line 11: `kName`" + own, "line 12: `kWords`" + own}},
        // What the walk must read past and still see what follows.
        {"commands/access/received.cpp",
         "namespace harbrix {\nThing::Thing(int a) : a_(a), b_(std::move(a)) {\n    start(a_);\n}\n" + tail,
         after(5)},
        {"commands/access/received.cpp",
         "namespace harbrix {\nThing::Thing() : a_{1}, b_(2) { }\nThing::~Thing() = default;\n" + tail, after(4)},
        {"commands/access/received.cpp",
         "namespace harbrix {\nThing& Thing::operator=(Thing&& other) noexcept {\n    a_ = other.a_;\n"
         "    return *this;\n}\nThing& Thing::operator=(const Thing&) = default;\n" + tail,
         after(7)},
        {"commands/access/received.cpp",
         "namespace harbrix {\nbool operator==(const Row& a, const Row& b) { return a.v == b.v; }\n"
         "std::strong_ordering operator<=>(const Row& a, const Row& b) { return a.v <=> b.v; }\n"
         "bool Row::operator<(const Row& o) const { return v < o.v; }\n" + tail,
         after(5)},
        {"commands/access/received.cpp",
         "namespace harbrix {\ntemplate <typename T = int, int N = (1 > 0)>\nT Table::first() const { return T{N}; }\n"
         "template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>> T Table::last() { return {}; }\n" +
             tail,
         after(5)},
        {"commands/access/received.cpp",
         "namespace harbrix {\nstd::array<int, sizeof(long)> kSizes{};\nauto kRun = [](int v) { return v; };\n" + tail,
         {"line 2: `kSizes`" + own, "line 3: `kRun`" + own, after(4)[0], after(4)[1]}},
        // A walk that loses its place fails the file.
        {"commands/access/received.cpp", "namespace harbrix {\nint run() { return 1; }\n}\n}\nint x;\n",
         {"line 4: a `}` that closes nothing the walk opened", "line 5: `x`" + own}},
        {"commands/access/received.cpp", "namespace harbrix {\nnamespace access_received {\nint run() { return 1; }\n",
         {"line 2: namespace harbrix::access_received still open at the file's end",
          "line 1: namespace harbrix still open at the file's end"}},
        {"commands/access/received.cpp", "namespace harbrix {\nint kRows[] = {1, 2}\n}\n",
         {"line 2: a declaration the walk cannot read to its end"}},
        {"commands/access/received.cpp", "namespace harbrix {\nstruct Row {\n    int a;\n}\n}\n",
         {"line 2: a declaration the walk cannot read to its end", "line 2: the type `Row`" + own}},
        // Private by nature, or read as something else before.
        {"commands/access/received.cpp",
         "namespace harbrix {\nconstexpr int doubled(int v) { return 2 * v; }\n"
         "consteval int tripled(int v) { return 3 * v; }\nconst std::regex kPattern(\"a+\");\n"
         "const Limits kLimits(4, 5);\nint (*kHandler)(int) = &handle;\nvoid (*const kHooks[])() = {a, b};\n"
         "void (*kLast)();\nconst Limits kCopied(kLimits);\nStatus run_access_received();\n}\n",
         {"line 2: the function `doubled`" + own, "line 3: the function `tripled`" + own,
          "line 4: `kPattern`" + own, "line 5: `kLimits`" + own, "line 6: `kHandler`" + own,
          "line 7: `kHooks`" + own, "line 8: `kLast`" + own, "line 9: `kCopied`" + own}},
        {"commands/access/received.cpp",
         "namespace harbrix {\ninline namespace access_received {\nstatic int helper() { return 1; }\n}\n}\n",
         {"line 3: the function `helper`" + own +
          " (an inline namespace access_received gives its names to the one around it)"}},
        {"commands/access/received.cpp",
         "namespace harbrix::inline access_received {\nnamespace {\nint helper() { return 1; }\n}\n}\n",
         {"line 2: an unnamed namespace" + own +
          " (an inline namespace access_received gives its names to the one around it)"}},
        // The namespace named after the file is its own only while no other file opens it.
        {"cli/cli.cpp",
         "namespace harbrix::cli {\nstatic int helper() { return 1; }\nint extract_line() { return 0; }\n}\n",
         {"line 2: the function `helper` outside namespace cli (cli/parser.cpp opens namespace harbrix::cli too)"},
         {{"harbrix::cli", "cli/parser.cpp"}}},
        {"cli/cli.cpp", "namespace harbrix::cli {\nstatic int helper() { return 1; }\n}\n", {},
         {{"harbrix", "cli/parser.cpp"}}},
        {"unit/tui/keys_test.cpp", "namespace harbrix::testing {\nnamespace keys_test {\nTEST(K, A) { }\n}\n}\n", {},
         {{"harbrix::testing::keys", "x_test.cpp"}, {"harbrix::keys_test", "y_test.cpp"}}},
        // Macros pay no heed to namespaces.
        {"commands/access/received.cpp",
         "#define HARBRIX_ROW(x) \\\n    x\n#define HARBRIX_KEPT 1\n#undef HARBRIX_ROW\n#define HARBRIX_LATE\n"
         "namespace harbrix {\n}\n#undef HARBRIX_KEPT\n#define HARBRIX_KEPT 2\n",
         {"line 5: the macro `HARBRIX_LATE` is not #undef'd by the file's end",
          "line 9: the macro `HARBRIX_KEPT` is not #undef'd by the file's end"}},
        {"unit/oauth/callback_listener_test.cpp",
         "namespace harbrix::oauth {\nnamespace callback_listener_test {\nconstexpr int kState = 1;\n"
         "TEST(A, B) { }\n}\n}\n",
         {}},
        {"unit/oauth/callback_listener_test.cpp",
         "namespace harbrix::oauth {\nnamespace {\nnamespace callback_listener_test {\nint a = 1;\n}\n}\n}\n",
         {}},
        {"unit/oauth/callback_listener_test.cpp",
         "namespace harbrix::oauth {\nnamespace {\nconstexpr int kState = 1;\n}\nTEST(A, B) { }\n"
         "void PrintTo(const X&, std::ostream*) { }\nFixture::~Fixture() { }\n}\n",
         {"line 2: an unnamed namespace outside namespace callback_listener_test",
          "line 5: `TEST` outside namespace callback_listener_test",
          "line 6: `PrintTo` outside namespace callback_listener_test"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(check(c.path, c.text, {}, opened_by(c.others)).findings, c.findings) << c.text;
    }
    EXPECT_EQ(own_namespace("commands/files/engine/engine_run.cpp"), "engine_run");
    EXPECT_EQ(own_namespace("commands/update/update.cpp"), "update");
}

}  // namespace batched_sources_test
}  // namespace harbrix::testing
