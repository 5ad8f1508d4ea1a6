#pragma once

#include "ports/recent_pages.h"

// The recent-page list in the user's native Qt settings: organisation
// "アプリケーション ウィザードで生成されたローカル アプリケーション", application "Vextrona",
// group "Recent File List", values File1 (most recent) to File4.
class QtRecentPages : public RecentPages {
  public:
    void Add(const std::string& path) override;
    std::vector<std::string> Entries() const override;
};
