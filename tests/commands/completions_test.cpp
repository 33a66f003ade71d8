// `harbrix completions`: the generated scripts, loaded into the real shells and asked to complete.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace completions_test {
namespace {

// Writes the script of `shell` into `dir` and returns its path.
std::string write_script(const TempDir& dir, const std::string& shell) {
    RunResult result = run_harbrix({"completions", shell});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    std::string path = (dir.path() / ("harbrix." + shell)).string();
    std::ofstream(path) << result.out;
    return path;
}

// The shell's answers, one test case a line, in the order asked.
std::vector<std::string> lines_of(const RunResult& result) {
    EXPECT_EQ(result.status, 0) << result.err;
    std::vector<std::string> lines;
    std::istringstream in(result.out);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

struct Case {
    std::string line;      // the words before the cursor, then the word being written
    std::string expected;  // the candidates, space separated, sorted
};

// Commands, subcommands past a global option and its value, option values, options and
// positional words.
const std::vector<Case> kCases = {
    {"harbrix bil", "billing"},
    {"harbrix --company acme pool blocks ", "purchase quote"},
    {"harbrix resource-report cluster c --range ", "24h 30d 7d"},
    {"harbrix completions ", "bash elvish fish powershell zsh"},
    {"harbrix storage-class add --js", "--json"},
    {"harbrix provider-connections add --preset ", "gentle normal very-gentle"},
    {"harbrix dev st", "start status stop"},
};

// Bash reads words split as COMP_WORDS has them; an empty last word is written as ''.
std::string bash_words(const std::string& line) {
    std::string words;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        words += "'" + word + "' ";
    }
    if (line.ends_with(' ')) {
        words += "''";
    }
    return words;
}

TEST(Completions, BashCompletesCommandsOptionsAndValues) {
    TempDir dir;
    std::string script = "source " + write_script(dir, "bash") + "\n" +
                         "t() { COMP_WORDS=(\"$@\"); COMP_CWORD=$(( $# - 1 )); COMPREPLY=(); "
                         "_harbrix; printf '%s\\n' \"${COMPREPLY[@]}\" | sort | paste -sd' '; }\n"
                         "complete -p harbrix\n";
    for (const Case& c : kCases) {
        script += "t " + bash_words(c.line) + "\n";
    }
    std::vector<std::string> lines = lines_of(run_program("bash", {"--norc", "-c", script}));
    ASSERT_EQ(lines.size(), kCases.size() + 1);
    EXPECT_EQ(lines[0], "complete -F _harbrix harbrix");
    for (std::size_t i = 0; i < kCases.size(); ++i) {
        EXPECT_EQ(lines[i + 1], kCases[i].expected) << kCases[i].line;
    }
}

TEST(Completions, BashOffersFilesForPathValues) {
    TempDir dir;
    std::ofstream((dir.path() / "report.csv").string()) << "x";
    std::string script = "source " + write_script(dir, "bash") + "\ncd " + dir.str() +
                         "\nCOMP_WORDS=(harbrix resource-report cluster c --out rep); "
                         "COMP_CWORD=5; _harbrix; echo \"${COMPREPLY[*]}\"\n";
    EXPECT_EQ(lines_of(run_program("bash", {"--norc", "-c", script})),
              std::vector<std::string>{"report.csv"});
}

TEST(Completions, FishCompletesCommandsOptionsAndValues) {
    TempDir dir;
    std::string script = "source " + write_script(dir, "fish") + "\n";
    for (const Case& c : kCases) {
        script += "complete -C '" + c.line +
                  "' | string replace -r '\\t.*' '' | sort | string join ' '\n";
    }
    std::vector<std::string> lines = lines_of(run_program("fish", {"--no-config", "-c", script}));
    ASSERT_EQ(lines.size(), kCases.size());
    for (std::size_t i = 0; i < kCases.size(); ++i) {
        EXPECT_EQ(lines[i], kCases[i].expected) << kCases[i].line;
    }
}

// Outside a completion widget zsh has no _describe; stand-ins print what the script offers, and
// the prefix filter compsys would apply is applied here.
TEST(Completions, ZshOffersTheCandidatesOfTheCommandBeingWritten) {
    TempDir dir;
    std::string script =
        "compdef() { print -r -- \"compdef $*\"; }\n"
        "offer() { local w; for w in \"$@\"; do w=${w%%:*}; [[ $w == ${words[CURRENT]}* ]] && "
        "print -r -- $w; done; }\n"
        "_describe() { offer \"${(@P)4}\"; }\n"
        "_files() { print -r -- FILES; }\n"
        "_message() { :; }\n"
        "source " +
        write_script(dir, "zsh") +
        "\n"
        "t() { words=(\"$@\"); CURRENT=$#; _harbrix | sort | paste -sd' '; }\n";
    for (const Case& c : kCases) {
        script += "t " + bash_words(c.line) + "\n";
    }
    script += "t harbrix resource-report cluster c --out ''\n";
    std::vector<std::string> lines = lines_of(run_program("zsh", {"-f", "-c", script}));
    ASSERT_EQ(lines.size(), kCases.size() + 2);
    EXPECT_EQ(lines[0], "compdef _harbrix harbrix");
    for (std::size_t i = 0; i < kCases.size(); ++i) {
        EXPECT_EQ(lines[i + 1], kCases[i].expected) << kCases[i].line;
    }
    EXPECT_EQ(lines.back(), "FILES");
}

// Elvish loads the editor, and so `edit:`, only at a terminal: the script runs under `script`.
TEST(Completions, ElvishCompletesCommandsOptionsAndValues) {
    TempDir dir;
    std::string rc = "use str\neval (slurp < " + write_script(dir, "elvish") + ")\n" +
                     "var out = " + (dir.path() / "answers").string() + "\n" +
                     "fn t {|@words| var cur = $words[-1]\n"
                     "  var found = [(for c [($edit:completion:arg-completer[harbrix] $@words)] {\n"
                     "    if (str:has-prefix $c[stem] $cur) { put $c[stem] } })]\n"
                     "  echo (str:join ' ' [(order $found)]) >> $out }\n";
    for (const Case& c : kCases) {
        std::string words;
        std::istringstream in(c.line);
        for (std::string word; in >> word;) {
            words += "'" + word + "' ";
        }
        rc += "t " + words + (c.line.ends_with(' ') ? "''" : "") + "\n";
    }
    rc += "exit\n";
    std::string rc_path = (dir.path() / "rc.elv").string();
    std::ofstream(rc_path) << rc;
    RunResult result =
        run_program("script", {"-qec", "elvish -rc " + rc_path, "/dev/null"}, RunOptions{});
    std::ifstream answers((dir.path() / "answers").string());
    std::vector<std::string> lines;
    for (std::string line; std::getline(answers, line);) {
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), kCases.size()) << result.out;
    for (std::size_t i = 0; i < kCases.size(); ++i) {
        EXPECT_EQ(lines[i], kCases[i].expected) << kCases[i].line;
    }
}

TEST(Completions, AnUnknownShellIsAUsageFailure) {
    RunResult result = run_harbrix({"completions", "tcsh"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("invalid value 'tcsh'"), std::string::npos) << result.err;
}

// The script goes out in one write; when it fails the message carries the system's words.
TEST(Completions, AFailedWriteSaysWhy) {
    auto run = run_program(
        "sh", {"-c", "\"$0\" completions bash > /dev/full; echo \"status $?\" >&2", harbrix_binary()});
    EXPECT_EQ(run.err,
              "harbrix: the completion script could not be written: No space left on device\n"
              "status 2\n");
}

}  // namespace
}  // namespace completions_test
}  // namespace harbrix::testing
