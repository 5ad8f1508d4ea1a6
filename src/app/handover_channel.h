#pragma once

#include <QtGlobal>
#include <string>

// The local socket's name for the home whose key is `homeKey`, in a place only the user
// reaches; empty when there is none.
std::string HandoverChannelName(const std::string& homeKey);

// Whether the peer of the accepted local socket runs as this program's user.
bool FromThisUser(qintptr descriptor);
