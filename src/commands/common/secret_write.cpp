#include "commands/common/secret_write.hpp"

namespace harbrix {

// The write's own description first, as its answer would have shown it, then what became of it.
SecretWriteWords secret_write_words(const Text& description) {
    return {text::format("{}\nThe API may have carried out this write and issued a secret that "
                         "cannot be shown again; it was not shown.",
                         description),
            text::format("{}\nThe API carried out this write and issued a secret that cannot be "
                         "shown again; it was not shown.",
                         description),
            text::format("{}\nThe API carried out this write and issued a secret that cannot be "
                         "shown again; it was not wholly shown.",
                         description)};
}

}  // namespace harbrix
