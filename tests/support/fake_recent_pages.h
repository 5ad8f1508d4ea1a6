/*
 * Keeps recent pages in memory, newest first: adding a known path moves it to the front, and a
 * fifth distinct one drops the oldest.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "ports/recent_pages.h"

class FakeRecentPages : public RecentPages {
  public:
    void Add(const std::string& path) override {
        std::erase(entries, path);
        entries.insert(entries.begin(), path);
        if (entries.size() > 4) entries.resize(4);
    }
    std::vector<std::string> Entries() const override { return entries; }

    std::vector<std::string> entries;
};
