// The company commands' local checks: the slug a name gives and the slug test, the --role word,
// and the image file rows a logo or favicon upload refuses or accepts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "cli/inputs.hpp"
#include "commands/company/company_inputs.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix {
namespace company_inputs_test {
namespace {

using testing::TempDir;

// Ends inside the open quote on purpose: the test adds the refused slug and then the closing
// quote, bracket and full stop.
const std::string kSlugRule =
    "A slug is 3\u201363 characters of lowercase letters, digits and single hyphens, starting and ending with a "
    "letter or digit (got \"";

TEST(CompanySlug, DerivedFromTheName) {
    struct Case {
        std::string name;
        std::string slug;
    };
    const std::string seventy(70, 'Q');
    // The space after 62 letters would become a hyphen in place 63, just where the slug is cut. A
    // slug may not end in a hyphen, so it is dropped and 62 letters remain.
    const std::string dash_at_63 = std::string(62, 'a') + " tail";
    // A run of characters outside a-z and 0-9 becomes one hyphen, and none is kept at either end.
    // Accented letters are not turned into plain ones: in "Café Ünïon" the é, the space and the Ü
    // form one run, which gives caf-n-on. The result may be no valid slug: "Ab" gives "ab" and
    // "!!!" gives nothing, both refused by check_company_slug.
    for (const Case& c : std::vector<Case>{
             {"Acme Hosting", "acme-hosting"},
             {"--Hello, World!--", "hello-world"},
             {"Caf\u00e9 \u00dcn\u00efon", "caf-n-on"},
             {"\u00dcn\u00efcode Co", "n-code-co"},
             {"--a--", "a"},
             {"Ab", "ab"},
             {"!!!", ""},
             {"R2 D2", "r2-d2"},
             {seventy, std::string(63, 'q')},
             {dash_at_63, std::string(62, 'a')},
         }) {
        EXPECT_EQ(derive_company_slug(c.name), c.slug) << c.name;
    }
}

TEST(CompanySlug, TheTest) {
    struct Case {
        std::string slug;
        bool passes;
    };
    // Lengths 3 and 63 pass while 2 and 64 fail, which fixes both ends of the range as inclusive.
    for (const Case& c : std::vector<Case>{
             {"abc", true},
             {std::string(63, 'a'), true},
             {"a-b-9", true},
             {"ab", false},
             {std::string(64, 'a'), false},
             {"", false},
             {"-abc", false},
             {"abc-", false},
             {"a--b", false},
             {"Acme", false},
             {"acme_co", false},
             {"caf\u00e9", false},
         }) {
        // The check returns a refusal or nothing, so an empty result means the slug passes.
        const auto refusal = check_company_slug(c.slug);
        EXPECT_EQ(!refusal.has_value(), c.passes) << c.slug;
        if (refusal) {
            EXPECT_EQ(refusal->message, kSlugRule + c.slug + "\").");
            EXPECT_EQ(refusal->exit_kind, ExitKind::Unusable);
        }
    }
}

TEST(CompanyRole, TrimmedExactWordsAndTheRefusalQuotesTheTextAsTyped) {
    EXPECT_EQ(*parse_company_role_option("admin"), api::CompanyRole::Admin);
    EXPECT_EQ(*parse_company_role_option("  member\t"), api::CompanyRole::Member);
    EXPECT_EQ(company_role_word(api::CompanyRole::Admin), "Company Admin");
    EXPECT_EQ(company_role_word(api::CompanyRole::Member), "Company Member");
    // The word is trimmed for the comparison, tabs included, but the message quotes it untrimmed:
    // " owner " keeps its spaces.
    for (const std::string typed : {"Admin", " owner ", "", "members"}) {
        auto refused = parse_company_role_option(typed);
        ASSERT_FALSE(refused.ok()) << typed;
        EXPECT_EQ(refused.failure().message, "--role must be admin or member (got \"" + typed + "\").");
        EXPECT_EQ(refused.failure().exit_kind, ExitKind::Unusable);
    }
}

TEST(CompanyImage, ExtensionAndSizeRows) {
    TempDir dir;
    // The file must exist before resize_file can lengthen it, so it is created and closed first.
    // The added bytes read as zeros, and these files are still accepted as images, so the type
    // comes from the name and not from the content.
    auto sparse = [&](const std::string& name, std::uintmax_t size) {
        const auto path = dir.path() / name;
        std::ofstream(path).close();
        std::filesystem::resize_file(path, size);
        return path;
    };
    auto outcome = [](const std::filesystem::path& path) {
        auto read = cli::read_image_upload_file(path, "a logo");
        return read.ok() ? "type " + read->content_type : read.failure().message;
    };
    const auto exact = sparse("exact.png", cli::kImageMaximum);
    // One byte over the maximum, while the file above has exactly the maximum and is accepted.
    const auto over = sparse("over.png", cli::kImageMaximum + 1);
    const auto folder = dir.path() / "brand.png";
    // A folder with an image's name passes the extension test, so it is refused for not being a
    // regular file.
    std::filesystem::create_directory(folder);
    const auto upper = sparse("a.JPG", 1);
    // The standard library treats a name that is just a leading dot and letters as having no
    // extension, so ".png" is refused as no image type.
    const auto dot_first = sparse(".png", 1);
    // Neither missing file exists, yet the .gif is refused for its type and the .png for not being
    // a regular file. The extension is therefore judged before the file is looked at.
    const auto missing_gif = dir.path() / "missing.gif";
    const auto missing_png = dir.path() / "missing.png";
    struct Case {
        std::filesystem::path path;
        std::string outcome;
    };
    for (const Case& c : std::vector<Case>{
             {exact, "type image/png"},
             {over, "The image [" + over.string() + "] is larger than 33554432 bytes."},
             {folder, "The image [" + folder.string() + "] is not a regular file."},
             {missing_png, "The image [" + missing_png.string() + "] is not a regular file."},
             {missing_gif, "The image must be a JPEG, PNG or WebP file (got " + missing_gif.string() + ")."},
             {dot_first, "The image must be a JPEG, PNG or WebP file (got " + dot_first.string() + ")."},
             {upper, "type image/jpeg"},
         }) {
        EXPECT_EQ(outcome(c.path), c.outcome) << c.path;
    }
}

}  // namespace
}  // namespace company_inputs_test
}  // namespace harbrix
