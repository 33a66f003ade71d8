// `application import-upload` against the fake API: the checks and sizes before the gate, the
// form as it is sent, and how the upload's answer ends the command.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/multipart_form.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace application_import_upload_test {
namespace {

using nlohmann::ordered_json;

// Runs the harbrix command line on temporary files and compares exit status, output and request
// with literal expectations. The fixture gives a test its own directory and fake API; file()
// creates inputs there, and upload() adds a test's options to a fixed environment and application.
// Cases that stop at the checks or at --dry-run register no answer, while those passing --confirm
// register the POST before the run that needs it. Successful and failed stagings are built from
// the same golden answer.
const std::string kImport = "/api/v1/c/acme/hosting/environments/env-1/applications/app-1/import";

// Reads the golden file afresh on each call, so a caller may alter its copy. If the file cannot be
// opened the text stays empty and parse throws, which fails the test.
ordered_json staged_import() {
    std::ifstream file(tests_source_dir() / "unit/model/golden/application_import_answer.json", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return ordered_json::parse(text.str());
}

class ImportUpload : public ::testing::Test {
protected:
    TempDir dir;
    FakeApi api;

    // The stream is a temporary, so it is flushed and closed before the path is returned and the
    // command can read the full size. Reusing a name overwrites the earlier file.
    std::string file(const std::string& name, std::size_t size, char fill = 'x') {
        auto path = dir.path() / name;
        std::ofstream(path, std::ios::binary) << std::string(size, fill);
        return path.string();
    }
    RunResult upload(std::initializer_list<std::string> tail) {
        std::vector<std::string> all = args(api, {"application", "import-upload", "env-1", "app-1"});
        all.insert(all.end(), tail);
        return run_harbrix(all);
    }
};

TEST_F(ImportUpload, ChecksTheArgumentsAndMeasuresTheFilesBeforeTheGate) {
    const std::string dump = file("dump.sql", 1536);
    const std::string missing = (dir.path() / "nothing.sql").string();
    struct Case {
        std::vector<std::string> options;
        std::string message;
    };
    // The second row names a.zip and site, neither of which exists, so the conflict has to be
    // reported before any site file is looked at. The fourth pads the path with blanks and expects
    // the trimmed path in the message. The last passes an existing directory, which is readable as
    // a path but is not a file.
    const Case cases[] = {
        {{"--database", "  "}, "import-upload needs --database <path-to.sql>."},
        {{"--database", dump, "--archive", "a.zip", "--directory", "site"},
         "Send the site files as either --archive or --directory, not both."},
        {{"--database", dump, "--directory", "site"},
         "This client cannot send a directory of site files: the API takes one part per file plus a JSON manifest "
         "of their paths. Send --archive as one ZIP instead, or stage the directory in the panel."},
        {{"--database", " " + missing + " "}, "--database [" + missing + "] cannot be read."},
        {{"--database", dump, "--archive", dir.str()}, "--archive [" + dir.str() + "] is not a file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Even with --dry-run each row must end with status 2, so a bad argument is not hidden
        // behind a description of the upload.
        std::vector<std::string> all = args(api, {"application", "import-upload", "env-1", "app-1", "--dry-run"});
        all.insert(all.end(), c.options.begin(), c.options.end());
        auto run = run_harbrix(all);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "harbrix: " + c.message + "\n");
    }
}

TEST_F(ImportUpload, ADryRunStatesTheSizes) {
    const std::string dump = file("dump.sql", 1536);
    // 3145728 is 3 * 1024 * 1024, printed as 3.0 MiB; the dump's 1536 bytes are 1.5 * 1024,
    // printed as 1.5 KiB.
    const std::string archive = file("site.zip", 3145728);
    auto run = upload({"--database", dump, "--archive", archive, "--dry-run"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Would: Stage a site import: 1.5 KiB of SQL, 3.0 MiB of files as an archive. The import is staged for "
              "review; nothing is applied yet.\nNothing was sent (--dry-run).\n");
    // A blank --archive counts as none given, so the sentence drops the archive part. 500 is below
    // 1024 and stays in whole bytes.
    auto alone = upload({"--database", file("small.sql", 500), "--archive", "  ", "--dry-run"});
    EXPECT_EQ(alone.out,
              "Would: Stage a site import: 500 B of SQL. The import is staged for review; nothing is applied "
              "yet.\nNothing was sent (--dry-run).\n");
}

TEST_F(ImportUpload, SendsTheDumpAndTheArchiveAsPartsTypedByTheArchivesExtension) {
    struct Case {
        std::string archive_name;
        std::string content_type;
    };
    // The extension is compared without regard to case, and anything but jpa or jps is sent as
    // ZIP. A name that is nothing but .jpa has no extension, as the leading dot starts the file
    // name, so it is ZIP too.
    const Case cases[] = {
        {"site.JPA", "application/octet-stream"}, {"backup.jps", "application/octet-stream"},
        {"site.zip", "application/zip"},          {"site", "application/zip"},
        {".jpa", "application/zip"},              {"say \"cheese\".zip", "application/zip"},
    };
    // Different lengths and fill letters keep the two parts apart, both in the form and in the
    // sizes printed.
    const std::string dump = file("dump.JPA", 7, 'd');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive_name);
        const std::string archive = file(c.archive_name, 5, 'a');
        std::string sent_name = c.archive_name;
        // A bare quote would end the quoted filename in the part's header, so it travels as %22.
        // Just one row has a quote, which is why the result can be a literal.
        if (auto quote = sent_name.find('"'); quote != std::string::npos) sent_name = "say %22cheese%22.zip";
        api.expect("POST", kImport)
            .header("authorization", "Bearer t")
            .match(multipart_form_is({{"database", "dump.JPA", "application/octet-stream", "ddddddd"},
                        {"archive", sent_name, c.content_type, "aaaaa"}}))
            .respond_json(201, staged_import().dump());
        auto run = upload({"--database", "  " + dump + "  ", "--archive", archive, "--confirm"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(run.out.starts_with("Stage a site import: 7 B of SQL, 5 B of files as an archive.")) << run.out;
        EXPECT_NE(run.out.find("\n  import im-1  staged  from sftp://old.example.org/var/www"), std::string::npos)
            << run.out;
        // The fixture's API serves all rows, so it is checked inside the loop, where a failure
        // still carries the row's trace.
        api.verify();
    }
}

TEST_F(ImportUpload, AFailedStagingOrARefusedUploadFails) {
    const std::string dump = file("dump.sql", 3);
    struct Case {
        int status;
        ordered_json answer;
        std::string message;
        int exit;
    };
    ordered_json failed = staged_import();
    // A set failedAt turns a 201 into a failure: the upload arrived, but the staging did not
    // succeed.
    failed["failedAt"] = "now";
    ordered_json reasoned = failed;
    reasoned["failureReason"] = "  The dump is not SQL.";
    // Without a failureReason a general sentence is printed; with one, the reason appears as
    // received, leading blanks included. A refused status instead names the method, the full URL
    // and the API's message.
    const Case cases[] = {
        {201, failed, "The uploaded site could not be staged. Upload it again.", 1},
        {201, reasoned, "  The dump is not SQL.", 1},
        {413, ordered_json{{"message", "Too large."}},
         "the API refused POST " + api.api_url() + "/c/acme/hosting/environments/env-1/applications/app-1/import "
         "with 413: Too large.",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        api.expect("POST", kImport).respond_json(c.status, c.answer.dump());
        auto run = upload({"--database", dump, "--confirm"});
        EXPECT_EQ(run.status, c.exit);
        EXPECT_EQ(run.err, "harbrix: " + c.message + "\n");
    }
}

}  // namespace
}  // namespace application_import_upload_test
}  // namespace harbrix::testing
