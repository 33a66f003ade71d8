// Secret, token and image readers against real files, FIFOs and pipes; amounts and lists.

#include "cli/inputs.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "cli/secret_input.hpp"
#include "support/run_harbrix.hpp"
#include "support/test_context.hpp"

namespace harbrix::cli {
namespace inputs_test {
namespace {

using harbrix::testing::TempDir;
using harbrix::testing::TestContext;

// Writes in binary so that line ends and invalid bytes reach the disk as given. Using the same
// name again replaces the old content. The temporary stream closes at the end of its statement, so
// the bytes are flushed before the path is returned.
std::filesystem::path write_file(const TempDir& dir, const std::string& name,
                                 const std::string& bytes) {
    std::filesystem::path path = dir.path() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// Folds both outcomes into one string, so a single comparison covers them. The "<read: ...>"
// wrapper keeps a secret that was read from passing for an error message, and makes blanks at its
// ends visible.
std::string message_of(const Result<std::string>& result) {
    return result.ok() ? "<read: " + *result + ">" : result.failure().message;
}

// Counts what the reader asked for, to prove that standard input is read within its bound.
class CountingInput final : public platform::InputStream {
  public:
    explicit CountingInput(std::size_t available) : available_(available) {}
    long read(char* buffer, std::size_t size) override {
        // consumed_ never exceeds available_, so the subtraction cannot wrap. Once everything is
        // handed out the count is 0, which marks the end of input.
        std::size_t count = std::min(size, available_ - consumed_);
        std::fill(buffer, buffer + count, 'x');
        consumed_ += count;
        return static_cast<long>(count);
    }
    [[nodiscard]] bool is_terminal() const override { return false; }
    std::size_t consumed_ = 0;

  private:
    std::size_t available_;
};

// At most one line end is removed, either "\n" or "\r\n". A lone "\r", further breaks and blanks
// belong to the secret; "s\r\r\n" loses its last two characters and keeps the first "\r".
TEST(SecretInput, TrimSecretLineEndRemovesOneLineBreak) {
    EXPECT_EQ(trim_secret_line_end("s\r\n"), "s");
    EXPECT_EQ(trim_secret_line_end("s\n"), "s");
    EXPECT_EQ(trim_secret_line_end("s\n\n"), "s\n");
    EXPECT_EQ(trim_secret_line_end("s\r"), "s\r");
    EXPECT_EQ(trim_secret_line_end(" s "), " s ");
    EXPECT_EQ(trim_secret_line_end("s\r\r\n"), "s\r");
}

// Giving no source and giving two are separate errors. In the second case nothing was written at
// "x", and the answer is still about the two sources, not about an unreadable file.
TEST(SecretInput, ChoosesExactlyOneSource) {
    TestContext test;
    EXPECT_EQ(message_of(read_secret_input(test.context(), "password", std::nullopt, false, 1024)),
              "The password must come from --password-file <path> or --password-stdin; it is never "
              "taken from an argument.");
    EXPECT_EQ(message_of(read_secret_input(test.context(), "password", std::filesystem::path("x"),
                                           true, 1024)),
              "Pass the password one way only: --password-file or --password-stdin.");
}

TEST(SecretInput, ReadsRegularFilesWithinTheLimit) {
    TempDir dir;
    TestContext test;
    // Every call overwrites the same file, so the path computed further down is valid for all the
    // messages in this test.
    auto read = [&](const std::string& bytes, std::uint64_t maximum) {
        return message_of(read_secret_input(test.context(), "client-secret",
                                            write_file(dir, "secret", bytes), false, maximum));
    };
    EXPECT_EQ(read("s3cret\r\n", 64), "<read: s3cret>");
    EXPECT_EQ(read("s3cret\n\n", 64), "<read: s3cret\n>");
    EXPECT_EQ(read("  inner space \r", 64), "<read:   inner space \r>");
    // The emptiness check applies after the line end is removed, so a file with only "\n" counts
    // as empty.
    EXPECT_EQ(read("\n", 64), "The client-secret read was empty.");
    EXPECT_EQ(read(std::string(8192, 'k'), 8192), "<read: " + std::string(8192, 'k') + ">");
    std::string path = (dir.path() / "secret").string();
    // For a file, the limit applies to its size before trimming: 8192 characters plus "\n" make
    // 8193 bytes and are refused. Standard input is measured differently, as a later test shows.
    EXPECT_EQ(
        read(std::string(8192, 'k') + "\n", 8192),
        "The client-secret file [" + path + "] must be a regular file of at most 8192 bytes.");
    // These two bytes are not valid UTF-8. They are reported as a failed read, without a hint at
    // the content.
    EXPECT_EQ(read("\xff\xfe", 64), "Could not read the client-secret file [" + path + "].");
}

// Both file readers must refuse anything but a regular file, each with its own wording. The link
// points to a perfectly readable secret, so its refusal shows that links are not followed.
TEST(SecretInput, RefusesDirectoriesLinksFifosAndMissingFiles) {
    TempDir dir;
    TestContext test;
    std::filesystem::path target = write_file(dir, "real", "secret\n");
    std::filesystem::path link = dir.path() / "link";
    std::filesystem::create_symlink(target, link);
    std::filesystem::path fifo = dir.path() / "fifo";
    // Nobody opens the writing end of this FIFO. A reader that opened it in the ordinary blocking
    // way would wait forever, so a hang here points to the check on the file type.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::path missing = dir.path() / "missing";

    for (const auto& path : {dir.path(), link, fifo}) {
        EXPECT_EQ(
            message_of(read_secret_input(test.context(), "key", path, false, 16384)),
            "The key file [" + path.string() + "] must be a regular file of at most 16384 bytes.");
        EXPECT_EQ(message_of(read_secret_from_file_or_stdin(test.context(), "token", path, false)),
                  "The token file [" + path.string() + "] is not a regular file.");
    }
    // A missing path gets the message of a failed read, not the one about regular files.
    EXPECT_EQ(message_of(read_secret_input(test.context(), "key", missing, false, 16384)),
              "Could not read the key file [" + missing.string() + "].");
}

// This reader takes no limit from its caller. The contents have no line end, so 4096 and 4097 are
// the exact sizes on either side of its cap.
TEST(SecretInput, FixedReaderCapsAt4096) {
    TempDir dir;
    TestContext test;
    auto path = write_file(dir, "token", std::string(4096, 't'));
    EXPECT_EQ(message_of(read_secret_from_file_or_stdin(test.context(), "token", path, false)),
              "<read: " + std::string(4096, 't') + ">");
    path = write_file(dir, "token", std::string(4097, 't'));
    EXPECT_EQ(message_of(read_secret_from_file_or_stdin(test.context(), "token", path, false)),
              "The token file [" + path.string() + "] is larger than 4096 bytes.");
}

// Standard input has no size to look up beforehand, so the reader must ask for one byte more than
// the limit to tell "exactly full" from "too large".
TEST(SecretInput, StandardInputIsReadWithinTheLimitPlusOne) {
    CountingInput endless(1 << 20);
    platform::StringOutputStream out;
    platform::StringOutputStream err;
    platform::MapEnvironment env;
    testing::ManualClock clock;
    // The context is put together by hand here, because the test needs its own counting stream in
    // the place of standard input.
    platform::Context context{out, err, endless, env, clock};
    EXPECT_EQ(message_of(read_secret_input(context, "password", std::nullopt, true, 1024)),
              "The password is larger than 1024 bytes.");
    // A mebibyte was on offer and only 1024 + 1 bytes were taken. Reading to the end first and
    // measuring afterwards would fail here.
    EXPECT_EQ(endless.consumed_, 1025U);

    // The input is 8193 bytes with its newline, one over the limit, and is still accepted: here
    // the line end is removed before the length is judged. The same bytes in a file are refused.
    TestContext exact(std::string(8192, 'c') + "\n");
    EXPECT_EQ(
        message_of(read_secret_input(exact.context(), "client-secret", std::nullopt, true, 8192)),
        "<read: " + std::string(8192, 'c') + ">");
    TestContext invalid("\xff");
    EXPECT_EQ(message_of(read_secret_input(invalid.context(), "code", std::nullopt, true, 1024)),
              "Could not read the code from stdin.");
}

TEST(SecretInput, ReadsFromARealPipe) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // The descriptor is copied into the thread, which closes it after writing. That close gives
    // the reader its end of input; without it, the read could wait for more data.
    std::thread writer([fd = fds[1]] {
        std::string text = "piped-token\r\n";
        EXPECT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        ::close(fd);
    });
    platform::FdInputStream in(fds[0]);
    platform::StringOutputStream out;
    platform::StringOutputStream err;
    platform::MapEnvironment env;
    testing::ManualClock clock;
    platform::Context context{out, err, in, env, clock};
    GlobalOptions cli;
    cli.token_stdin = true;
    EXPECT_EQ(message_of(read_token_input(context, cli)), "<read: piped-token>");
    // The thread must be joined before it goes out of scope, since destroying a joinable
    // std::thread ends the program.
    writer.join();
    ::close(fds[0]);
}

// Default flags select no source, so both wrappers end in the "must come from" error. The test
// fixes the name and the option names that each one puts into it.
TEST(SecretInput, ClientSecretAndTokenUseTheirNames) {
    TestContext test;
    ClientIdentityFlags flags;
    EXPECT_EQ(message_of(read_client_secret(test.context(), flags)),
              "The client-secret must come from --client-secret-file <path> or "
              "--client-secret-stdin; it is never taken from an argument.");
    GlobalOptions cli;
    EXPECT_EQ(message_of(read_token_input(test.context(), cli)),
              "The token must come from --token-file <path> or --token-stdin; it is never taken "
              "from an argument.");
}

// The type comes from the file name's extension, in any letter case, and not from the content: "j"
// and "w" pass as a JPEG and a WebP.
TEST(ImageUpload, ChecksTypeFileAndSize) {
    TempDir dir;
    auto logo = write_file(dir, "logo.PNG", "\x89PNG");
    auto read = read_image_upload_file(logo, "a logo");
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->content_type, "image/png");
    EXPECT_EQ(read->file_name, "logo.PNG");
    EXPECT_EQ(read->bytes, "\x89PNG");
    EXPECT_EQ(read_image_upload_file(write_file(dir, "a.jpeg", "j"), "x")->content_type,
              "image/jpeg");
    EXPECT_EQ(read_image_upload_file(write_file(dir, "a.webp", "w"), "x")->content_type,
              "image/webp");

    auto message = [](const Result<ImageUpload>& r) {
        return r.ok() ? "<read>" : r.failure().message;
    };
    // The second argument is only a noun for this message, article included.
    EXPECT_EQ(message(read_image_upload_file(std::nullopt, "a favicon")),
              "set needs --image-file <path>, because a favicon is an image to upload.");
    auto gif = write_file(dir, "logo.gif", "g");
    EXPECT_EQ(message(read_image_upload_file(gif, "a logo")),
              "The image must be a JPEG, PNG or WebP file (got " + gif.string() + ").");
    auto bare = write_file(dir, "logo", "g");
    EXPECT_EQ(message(read_image_upload_file(bare, "a logo")),
              "The image must be a JPEG, PNG or WebP file (got " + bare.string() + ").");
    // The directory has an accepted extension, so only the check on the file's kind can refuse it.
    auto folder = dir.path() / "folder.png";
    std::filesystem::create_directory(folder);
    EXPECT_EQ(message(read_image_upload_file(folder, "a logo")),
              "The image [" + folder.string() + "] is not a regular file.");
    auto big = dir.path() / "big.png";
    // Resizing sets the length without writing 32 MiB of data. One byte over the maximum is the
    // smallest size that must fail.
    std::filesystem::resize_file(write_file(dir, "big.png", ""), kImageMaximum + 1);
    EXPECT_EQ(message(read_image_upload_file(big, "a logo")),
              "The image [" + big.string() + "] is larger than 33554432 bytes.");
}

TEST(Amounts, ParseIntoCents) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> cents;
    };
    // One decimal digit counts as tens of cents, so "12.5" is 1250 while "0.05" is 5. The largest
    // accepted amount is exactly the signed 64-bit maximum in cents; one cent more must give
    // nullopt and not overflow. Signs, separators, blanks and a missing digit on either side of
    // the point are refused.
    for (const Case& c : std::vector<Case>{{"12.50", 1250},
                                           {"12.5", 1250},
                                           {"0.05", 5},
                                           {"7", 700},
                                           {"007", 700},
                                           {"92233720368547758.07", 9223372036854775807},
                                           {"92233720368547758.08", std::nullopt},
                                           {"12.", std::nullopt},
                                           {".50", std::nullopt},
                                           {"12.505", std::nullopt},
                                           {"-1", std::nullopt},
                                           {"1,000", std::nullopt},
                                           {"", std::nullopt},
                                           {"1.2.3", std::nullopt},
                                           {" 1", std::nullopt}}) {
        EXPECT_EQ(parse_amount_cents(c.text), c.cents) << c.text;
    }
}

TEST(Lists, CommaSeparatedPiecesAreTrimmedAndEmptyOnesSkipped) {
    std::string_view rest = " a, ,b ,,\u00a0c\u00a0,";
    std::vector<std::string> pieces;
    // Each call takes the piece off the front of `rest`, which is how the loop ends. The blank
    // between commas and the doubled comma are skipped inside the call and do not stop it. The
    // no-break spaces around "c" are trimmed too, so trimming is not limited to ASCII.
    while (auto piece = next_trimmed_nonempty_piece(rest)) {
        pieces.emplace_back(*piece);
    }
    EXPECT_EQ(pieces, (std::vector<std::string>{"a", "b", "c"}));
    std::string_view empty;
    EXPECT_FALSE(next_trimmed_nonempty_piece(empty));
}

TEST(Lists, ReadCommaListKeepsTheNonEmptyPiecesInOrder) {
    // Only whole empty pieces vanish; the order is kept. An absent list, an empty one and a blank
    // one all come out as the same empty vector, so a caller cannot tell them apart from the
    // result.
    EXPECT_EQ(read_comma_list(std::string(",, a ,b,,")), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(read_comma_list(std::string("   ")), std::vector<std::string>{});
    EXPECT_EQ(read_comma_list(std::string("")), std::vector<std::string>{});
    EXPECT_EQ(read_comma_list(std::nullopt), std::vector<std::string>{});
    EXPECT_EQ(data_disposition_word(DataDisposition::CopyTaken), "copy-taken");
    EXPECT_EQ(data_disposition_word(DataDisposition::AcceptedLoss), "accepted-loss");
    // The character after the comma is an em space, which is three bytes in UTF-8 and has to be
    // removed as a whole. The hyphen and underscore inside the names stay.
    EXPECT_EQ(read_comma_list(std::string("pg_trgm,\u2003uuid-ossp")), (std::vector<std::string>{"pg_trgm", "uuid-ossp"}));
}

}  // namespace
}  // namespace inputs_test
}  // namespace harbrix::cli
