// Files compiled several to a unit share one scope: a name one of them keeps to itself must not
// reach the files after it, where it could clash or, worse, quietly win an overload or a lookup.
// So a batched file keeps everything private to it (its unnamed namespaces, static functions,
// types, constants, aliases and using-directives) in a namespace named after the file, which
// no other file names. This test holds every batched file, as the build lists them, to that.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>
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
// literals (a string literal stays as one token, "").
std::vector<Token> tokens_of(std::string_view text) {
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
            skip_to_line_end();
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

// Walks the declarations at namespace scope and reports those private to the file that stand
// outside its own namespace.
class Walk {
public:
    Walk(std::vector<Token> tokens, std::string own, bool test, const std::set<std::string>& shared)
        : tokens_(std::move(tokens)), own_(std::move(own)), test_(test), shared_(shared) {}

    std::vector<std::string> findings() {
        namespace_body(false);
        return std::move(findings_);
    }
    // Whether the file opens its own namespace (after findings()).
    [[nodiscard]] bool opens_own() const { return opens_own_; }

private:
    [[nodiscard]] bool at_end() const { return at_ >= tokens_.size(); }
    [[nodiscard]] const std::string& peek(std::size_t ahead = 0) const {
        static const std::string none;
        return at_ + ahead < tokens_.size() ? tokens_[at_ + ahead].text : none;
    }

    void report(int line, const std::string& what) {
        findings_.push_back(fmt::format("line {}: {} outside namespace {}", line, what, own_));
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

    void skip_past_semicolon() {
        while (!at_end() && peek() != ";") {
            if (peek() == "(" || peek() == "[" || peek() == "{") {
                skip_group();
            } else {
                ++at_;
            }
        }
        ++at_;
    }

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

    void namespace_body(bool own) {
        while (!at_end()) {
            const std::string& t = peek();
            int line = tokens_[at_].line;
            if (t == "}") {
                ++at_;
                return;
            }
            if (t == ";") {
                ++at_;
                continue;
            }
            if (t == "inline" && peek(1) == "namespace") ++at_;
            if (peek() == "namespace") {
                ++at_;
                if (peek() == "{") {
                    if (!own && !holds_only_own_namespace()) report(line, "an unnamed namespace");
                    ++at_;
                    namespace_body(true);
                    continue;
                }
                bool named_own = false;
                while (!at_end() && peek() != "{" && peek() != "=") {
                    named_own = named_own || peek() == own_;
                    ++at_;
                }
                opens_own_ = opens_own_ || named_own;
                if (peek() == "=") {
                    if (!own) report(line, "a namespace alias");
                    skip_past_semicolon();
                    continue;
                }
                ++at_;
                namespace_body(own || named_own);
                continue;
            }
            if (t == "extern" && peek(1) == "\"\"" && peek(2) == "{") {
                at_ += 3;
                namespace_body(own);
                continue;
            }
            if (t == "using") {
                if (!own) report(line, peek(1) == "namespace" ? "a using-directive" : "a using-declaration or alias");
                skip_past_semicolon();
                continue;
            }
            declaration(own, line);
        }
    }

    // One declaration or definition at namespace scope.
    void declaration(bool own, int line) {
        std::vector<std::string> head;
        bool specialization = false;
        bool templated = false;
        if (peek() == "template") {
            if (peek(1) == "<" && peek(2) == ">") {
                specialization = true;
            } else if (peek(1) != "<") {
                skip_past_semicolon();  // an explicit instantiation
                return;
            } else {
                templated = true;
            }
        }
        bool after_parameters = false;  // a ")" seen, so ": ..." starts a constructor's initializers
        bool initializers = false;
        bool assigned = false;
        bool saw_parenthesis = false;
        while (!at_end()) {
            const std::string& t = peek();
            if (t == ";") {
                ++at_;
                classify(own, line, head, specialization, templated, saw_parenthesis, assigned, false);
                return;
            }
            if (t == "[" && peek(1) == "[") {
                skip_group();  // an attribute
                continue;
            }
            if (t == "(" || t == "[") {
                if (t == "(" && !assigned) saw_parenthesis = true;
                head.push_back(t);
                skip_group();
                if (t == "(") after_parameters = true;
                continue;
            }
            if (t == ":" && after_parameters) initializers = true;
            if (t == "=") assigned = true;
            if (t == "{") {
                const std::string& before = head.empty() ? t : head.back();
                bool member_initializer = initializers && before != ")" && before != "}";
                if (assigned || member_initializer) {
                    skip_group();
                    head.push_back("}");
                    continue;
                }
                bool type = !saw_parenthesis && is_type_head(head);
                skip_group();
                if (type || !saw_parenthesis) {
                    skip_past_semicolon();  // the declarators after a type, or a braced initializer
                    classify(own, line, head, specialization, templated, false, !type, type);
                    return;
                }
                classify(own, line, head, specialization, templated, true, false, false);
                return;
            }
            head.push_back(t);
            ++at_;
        }
    }

    static bool is_type_head(const std::vector<std::string>& head) {
        for (const auto& t : head) {
            if (t == "struct" || t == "class" || t == "union" || t == "enum") return true;
        }
        return false;
    }

    // The declared name: the word before the first "(" (or before "=", "[" or the end), or the
    // word after the class key; and whether it is qualified by a scope.
    static std::pair<std::string, bool> declared_name(const std::vector<std::string>& head, bool type) {
        if (type) {
            for (std::size_t k = 0; k < head.size(); ++k) {
                if (head[k] == "struct" || head[k] == "class" || head[k] == "union" || head[k] == "enum") {
                    std::size_t name = k + 1;
                    while (name < head.size() && (head[name] == "class" || head[name] == "struct" ||
                                                  head[name] == "[" || head[name] == "alignas")) {
                        ++name;
                    }
                    if (name >= head.size()) return {"", false};
                    return {head[name], name + 1 < head.size() && head[name + 1] == "::"};
                }
            }
        }
        std::size_t end = head.size();
        for (std::size_t k = 0; k < head.size(); ++k) {
            if (head[k] == "(" || head[k] == "=" || head[k] == "[" || head[k] == "{") {
                end = k;
                break;
            }
        }
        for (std::size_t k = 0; k < end; ++k) {
            if (head[k] == "operator") return {"operator", k > 0 && head[k - 1] == "::"};
        }
        if (end == 0) return {"", false};
        return {head[end - 1], end >= 2 && head[end - 2] == "::"};
    }

    void classify(bool own, int line, const std::vector<std::string>& head, bool specialization, bool templated,
                  bool function, bool variable, bool type) {
        if (own || specialization) return;
        auto [name, qualified] = declared_name(head, type);
        if (qualified) return;  // defines a member or a name declared elsewhere
        bool is_static = std::find(head.begin(), head.end(), "static") != head.end();
        bool is_inline = std::find(head.begin(), head.end(), "inline") != head.end();
        bool is_extern = std::find(head.begin(), head.end(), "extern") != head.end();
        if (test_) {
            report(line, fmt::format("`{}`", name));
        } else if (type) {
            report(line, fmt::format("the type `{}`", name));
        } else if (function) {
            if (is_static || is_inline || templated) report(line, fmt::format("the function `{}`", name));
        } else if (variable || !function) {
            bool declaration_only = std::find(head.begin(), head.end(), "(") != head.end() && !variable;
            if (is_static || templated || (!is_extern && !declaration_only && !shared_.contains(name))) {
                report(line, fmt::format("`{}`", name));
            }
        }
    }

    std::vector<Token> tokens_;
    std::size_t at_ = 0;
    std::string own_;
    bool test_;
    const std::set<std::string>& shared_;
    bool opens_own_ = false;
    std::vector<std::string> findings_;
};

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
    bool opens_own = false;
};

Checked check(const fs::path& file, std::string_view text, const std::set<std::string>& shared = {}) {
    bool test = file.stem().string().ends_with("_test");
    Walk walk(tokens_of(text), own_namespace(file), test, shared);
    auto findings = walk.findings();
    return {std::move(findings), walk.opens_own()};
}

TEST(BatchedSources, KeepTheirPrivateNamesInANamespaceOfTheirOwn) {
    auto batched = batched_sources();
    ASSERT_FALSE(batched.empty()) << "the build lists no batched file";
    const std::set<std::string> shared = shared_variables();
    std::vector<std::string> findings;
    std::map<std::string, std::map<std::string, std::string>> owners;  // target -> namespace -> file
    for (const auto& [target, file] : batched) {
        Checked checked = check(file, read_file(file), shared);
        for (const auto& finding : checked.findings) findings.push_back(fmt::format("{}: {}", file.string(), finding));
        if (!checked.opens_own) continue;
        auto [known, fresh] = owners[target].emplace(own_namespace(file), file.string());
        if (!fresh) {
            findings.push_back(fmt::format("{} and {} would share namespace {} in {}", known->second, file.string(),
                                           known->first, target));
        }
    }
    EXPECT_TRUE(findings.empty()) << fmt::format("{}", fmt::join(findings, "\n"));
}

TEST(BatchedSources, TheRuleSeesWhatCanReachANeighbour) {
    struct Case {
        std::string path;
        std::string text;
        std::vector<std::string> findings;
    };
    const std::string own = " outside namespace access_received";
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
        {"unit/oauth/callback_listener_test.cpp",
         "namespace harbrix::oauth {\nnamespace callback_listener_test {\nconstexpr int kState = 1;\n"
         "TEST(A, B) { }\n}\n}\n",
         {}},
        {"unit/oauth/callback_listener_test.cpp",
         "namespace harbrix::oauth {\nnamespace {\nnamespace callback_listener_test {\nint a = 1;\n}\n}\n}\n",
         {}},
        {"unit/oauth/callback_listener_test.cpp",
         "namespace harbrix::oauth {\nnamespace {\nconstexpr int kState = 1;\n}\nTEST(A, B) { }\n"
         "void PrintTo(const X&, std::ostream*) { }\n}\n",
         {"line 2: an unnamed namespace outside namespace callback_listener_test",
          "line 5: `TEST` outside namespace callback_listener_test",
          "line 6: `PrintTo` outside namespace callback_listener_test"}},
    };
    for (const Case& c : cases) EXPECT_EQ(check(c.path, c.text).findings, c.findings) << c.text;
    EXPECT_EQ(own_namespace("commands/files/engine/engine_run.cpp"), "engine_run");
    EXPECT_EQ(own_namespace("commands/update/update.cpp"), "update");
}

}  // namespace batched_sources_test
}  // namespace harbrix::testing
