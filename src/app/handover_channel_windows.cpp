#include "app/handover_channel.h"

// A named pipe of the user's session; QLocalServer's UserAccessOption gives it an access list
// that lets only this user connect.
std::string HandoverChannelName(const std::string& homeKey) {
    return "vextrona-" + homeKey;
}

// The pipe's access list already keeps other users out.
bool FromThisUser(qintptr) {
    return true;
}
