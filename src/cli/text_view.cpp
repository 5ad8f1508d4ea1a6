#include "cli/text_view.h"

void TextView::ShowStatusText(const std::string& text) {
    std::fprintf(out_, "vextrona: %s\n", text.c_str());
    std::fflush(out_);
}
