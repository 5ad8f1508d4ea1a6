/*
 * Turns text into CR LF bytes and passes them to the file's stream, counting them and remembering
 * any failure for Commit.
 */
#include "page/working_page_writer.h"

#include <cstdio>

void WorkingPageWriter::Put(std::string_view bytes) {
    if (bytes.empty()) return;
    if (fwrite(bytes.data(), 1, bytes.size(), file_.Stream()) != bytes.size()) failed_ = true;
    // Counted even after a failed write; failed_ then makes Commit refuse the page.
    position_ += static_cast<long long>(bytes.size());
}

void WorkingPageWriter::Write(std::string_view text) {
    while (!text.empty()) {
        const size_t lineEnd = text.find('\n');
        if (lineEnd == std::string_view::npos) {
            Put(text);
            return;
        }
        Put(text.substr(0, lineEnd));
        Put("\r\n");
        text.remove_prefix(lineEnd + 1);
    }
}
