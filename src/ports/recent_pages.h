#pragma once

#include <string>
#include <vector>

// The list of the four pages opened most recently, kept by the platform for the user.
class RecentPages {
  public:
    virtual ~RecentPages() = default;
    // Puts `path` at the top (removing an earlier entry of it), keeps four, stores the list.
    virtual void Add(const std::string& path) = 0;
    // The entries, most recent first.
    virtual std::vector<std::string> Entries() const = 0;
};
