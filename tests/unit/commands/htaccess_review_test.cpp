// The offline .htaccess review: which files become a routing section, which lines a person has
// to look at, and the word and script-name rules underneath.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/inputs.hpp"
#include "commands/application/htaccess_review.hpp"

namespace harbrix {
namespace htaccess_review_test {
namespace {

// Runs the .htaccess review on small texts and checks two results together: the routing section,
// if one can be written, and the line numbers left for a person. The shared constants hold a
// front-controller file that is recognised in full, and the cases change it one detail at a time.
// The later tests cover the pieces the review rests on: splitting into words, accepting a script
// name, and pairing lines with their expected form.
const std::string kPrelude =
    "RewriteEngine On\n"
    "RewriteCond %{REQUEST_FILENAME} !-f\n"
    "RewriteCond %{REQUEST_FILENAME} !-d\n";
const std::string kCanonical = kPrelude + "RewriteRule ^ /index.php [L]\n";
const std::string kIndexYaml = "routing:\n  mode: front-controller\n  entry: index.php\n";

TEST(HtaccessReview, RecognisedFilesAndTheLinesToReview) {
    using Lines = std::vector<std::uint64_t>;
    // An empty yaml means that no routing section is offered. Review numbers count from 1 in the
    // original text.
    struct Case {
        const char* name;
        std::string text;
        std::optional<std::string> yaml;
        Lines review;
    };
    const Case cases[] = {
        {"canonical", kCanonical, kIndexYaml, {}},
        {"target without slash", kPrelude + "RewriteRule ^ index.php [L]", kIndexYaml, {}},
        {"not-found page", kCanonical + "ErrorDocument 404 /404.php\n", kIndexYaml + "  notFound: 404.php\n", {}},
        {"not-found page without slash", kCanonical + "ErrorDocument 404 404.php\n", std::nullopt, {5}},
        {"second not-found page", kCanonical + "ErrorDocument 404 /404.php\nErrorDocument 404 /a.php\n",
         std::nullopt, {6}},
        {"lower-case on", "RewriteEngine on\n" + kCanonical.substr(kCanonical.find('\n') + 1), std::nullopt, {1}},
        {"tabs and spaces between words",
         "RewriteEngine \t On\nRewriteCond\t%{REQUEST_FILENAME}   !-f\n"
         "RewriteCond %{REQUEST_FILENAME} !-d\n  RewriteRule\t^ /index.php [L]  \n",
         kIndexYaml, {}},
        {"flags other than [L]", kPrelude + "RewriteRule ^ /index.php [L,QSA]\n", std::nullopt, {1, 2, 3, 4}},
        {"another pattern", kPrelude + "RewriteRule ^index.php$ - [L]\n", std::nullopt, {1, 2, 3, 4}},
        {"five words", kPrelude + "RewriteRule ^ /index.php [L] x\n", std::nullopt, {1, 2, 3, 4}},
        {"two slashes", kPrelude + "RewriteRule ^ //index.php [L]\n", std::nullopt, {1, 2, 3, 4}},
        {"three directive lines", kPrelude, std::nullopt, {1, 2, 3}},
        {"numbers count comments and blank lines",
         "# front controller\nRewriteEngine On\n\nRewriteCond %{REQUEST_FILENAME} !-f\n"
         "RewriteCond %{REQUEST_FILENAME} -d\nRewriteRule ^ /index.php [L]\n",
         std::nullopt, {5}},
        {"a comment continued by a backslash", kCanonical + "  # continued \\\n# plain comment\n", std::nullopt, {5}},
        {"byte-order mark", "\xEF\xBB\xBF" + kCanonical, std::nullopt, {1}},
        {"carriage returns", "RewriteEngine On\r\nRewriteCond %{REQUEST_FILENAME} !-f\r\n"
                             "RewriteCond %{REQUEST_FILENAME} !-d\r\nRewriteRule ^ /index.php [L]\r\n",
         kIndexYaml, {}},
        {"empty", "", std::nullopt, {}},
        {"comments only", "# one\n\n   # two\n", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        // Adds the case name to a failure message, as both checks below share the same lines for
        // each case.
        SCOPED_TRACE(c.name);
        const HtaccessReview review = review_htaccess(c.text);
        EXPECT_EQ(review.routing_yaml, c.yaml);
        EXPECT_EQ(review.review_lines, c.review);
    }
}

TEST(HtaccessReview, WordsSplitOnlyAtAsciiBlanks) {
    using Words = std::vector<std::string_view>;
    EXPECT_EQ(cli::split_words(" a\tb \f c\r\n"), (Words{"a", "b", "c"}));
    // A vertical tab does not separate words, and neither does the no-break space below, so such a
    // character stays inside a word and makes the line differ from its expected form.
    EXPECT_EQ(cli::split_words("a\vb"), (Words{"a\vb"}));
    EXPECT_EQ(cli::split_words("a\u00a0b"), (Words{"a\u00a0b"}));
    EXPECT_EQ(cli::split_words("  "), Words{});
}

TEST(HtaccessReview, ScriptNamesOfTheDocumentRoot) {
    for (const char* name : {"index.php", "front-controller_2.php", "A.php"}) {
        EXPECT_EQ(cli::php_script_name(name), std::string_view(name));
    }
    // A name must be a bare file name with the exact ending ".php". A path, a query, a space,
    // another case or nothing before the dot is refused.
    for (const char* name : {".php", "app/index.php", "index.PHP", "index.php?x", "index.phps", "in dex.php", ""}) {
        EXPECT_FALSE(cli::php_script_name(name)) << name;
    }
}

TEST(HtaccessReview, TheMatcherStopsWithTheShorterList) {
    // The two spaces in the first line do not count as a difference, since the comparison goes
    // word by word.
    const std::vector<MeaningfulLine> lines{{2, "RewriteEngine  On"}, {7, "RewriteBase /"}};
    const std::string_view expected[] = {"RewriteEngine On", "RewriteCond x", "RewriteCond y"};
    HtaccessLineMatcher matcher{lines, expected};
    EXPECT_EQ(next_mismatched_htaccess_line(matcher), 7U);
    EXPECT_EQ(next_mismatched_htaccess_line(matcher), std::nullopt);
}

}  // namespace
}  // namespace htaccess_review_test
}  // namespace harbrix
