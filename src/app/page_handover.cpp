/*
 * Passes a page's path from a second window to the one that owns the home, over a local socket
 * whose name both sides derive from the home. The sender connects, writes the path and a closing
 * NUL, and disconnects; the server checks the peer's user, gathers bytes until the disconnect and
 * calls receive_ only for a well-formed message. No answer travels back, so success on the sending
 * side means that the bytes were written, not that the page was opened.
 */
#include "app/page_handover.h"

#include <QByteArray>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "app/handover_channel.h"
#include "base/file_system.h"
#include "ports/messages.h"
#include "ports/prompter.h"

namespace {

// Linux paths are at most 4096 bytes; anything longer is not a page.
constexpr qsizetype kLongestMessage = 4096;
// With 200 ms for each connection wait and 200 ms of sleep between attempts, the sender gives up
// after at most about 10 * 200 + 9 * 200 = 3800 ms.
constexpr int kConnectAttempts = 10;
constexpr int kConnectWaitMs = 200;
constexpr int kTransferWaitMs = 2000;

// FNV-1a: the same home gives the same name in every run of every build.
std::string HomeKey(const std::string& home) {
    uint64_t hash = 14695981039346656037ULL;
    for (const char c : home) {
        // char may be signed; without the cast a byte above 0x7F, as in a UTF-8 path, would be
        // sign-extended and change the upper bits of the hash too.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    // Sixteen hex digits, padded with zeros, and the closing NUL.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// A message is the path's bytes and one NUL after them, which no path holds.
std::optional<std::string> PageOfMessage(const QByteArray& message) {
    // The first NUL must be the last byte, which refuses both a message cut short (no NUL, index
    // -1) and one with a NUL inside. "/a" arrives as 3 bytes with the NUL at index 2; a lone NUL
    // is refused by the size.
    if (message.size() < 2 || message.indexOf('\0') != message.size() - 1) return std::nullopt;
    return std::string(message.constData(), static_cast<size_t>(message.size() - 1));
}

}  // namespace

std::string HandoverSocketPath(const std::string& home) {
    return HandoverChannelName(HomeKey(home));
}

PageHandoverServer::PageHandoverServer(const std::string& home,
                                       std::function<void(const std::string&)> receive,
                                       QObject* parent)
    : QObject(parent), receive_(std::move(receive)) {
    const std::string path = HandoverSocketPath(home);
    if (path.empty()) return;
    server_ = new QLocalServer(this);
    // Takes effect only when set before listen.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // Only the lock's holder listens, so a socket still there was left by a window that died.
    const QString name = QString::fromLocal8Bit(path.c_str());
    QLocalServer::removeServer(name);
    // On failure server_ stays non-null, which is why Listening also asks isListening.
    if (!server_->listen(name)) return;
    connect(server_, &QLocalServer::newConnection, this, &PageHandoverServer::Accept);
}

bool PageHandoverServer::Listening() const {
    return server_ != nullptr && server_->isListening();
}

void PageHandoverServer::Accept() {
    // One newConnection signal may stand for several waiting connections, so the queue is emptied
    // each time.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        if (!FromThisUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        struct Incoming {
            QByteArray bytes;
            bool finished = false;
        };
        // Shared because the two handlers below are copied into their connections and must see the
        // same bytes and flag.
        auto incoming = std::make_shared<Incoming>();
        const auto take = [socket, incoming] {
            incoming->bytes.append(socket->readAll());
            // The limit counts the NUL, so the longest path taken has 4095 bytes. The excess stays
            // in `bytes`, which is how finish knows to drop the message.
            if (incoming->bytes.size() > kLongestMessage) socket->abort();
        };
        const auto finish = [this, socket, incoming, take] {
            // The disconnected signal and the direct call below can both come here; the flag keeps
            // the page from being delivered twice.
            if (incoming->finished) return;
            incoming->finished = true;
            if (incoming->bytes.size() <= kLongestMessage) take();
            // Deletion is deferred because this may be running inside one of the socket's own
            // signals.
            socket->deleteLater();
            if (incoming->bytes.size() > kLongestMessage) return;
            if (const std::optional<std::string> page = PageOfMessage(incoming->bytes)) {
                receive_(*page);
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, take);
        connect(socket, &QLocalSocket::disconnected, this, finish);
        // A short message may be whole, its sender gone, before the socket is taken.
        take();
        // A socket already disconnected by now will not emit the signal again, so the message has
        // to be finished by hand.
        if (socket->state() == QLocalSocket::UnconnectedState) finish();
    }
}

bool HandPageOver(const std::string& home, const std::string& page) {
    const std::string path = HandoverSocketPath(home);
    if (path.empty()) return false;
    QLocalSocket socket;
    // The running window may have its lock and not yet its socket.
    for (int attempt = 1; attempt <= kConnectAttempts; ++attempt) {
        socket.connectToServer(QString::fromLocal8Bit(path.c_str()));
        if (socket.waitForConnected(kConnectWaitMs)) break;
        socket.abort();
        if (attempt < kConnectAttempts) QThread::msleep(kConnectWaitMs);
    }
    if (socket.state() != QLocalSocket::ConnectedState) return false;
    QByteArray message(page.data(), static_cast<qsizetype>(page.size()));
    message.append('\0');
    if (socket.write(message) != message.size()) return false;
    // write only queues the bytes; the time limit applies to each wait, not to the whole transfer.
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(kTransferWaitMs)) return false;
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) {
        socket.waitForDisconnected(kTransferWaitMs);
    }
    return true;
}

int GiveWayToRunningWindow(const std::string& home, const std::optional<std::string>& page,
                           Prompter& prompter) {
    // The path is made absolute here because the running window may have another working
    // directory. Without a page nothing is sent, and the status is 1.
    const bool handed = page && HandPageOver(home, AbsolutePath(*page));
    prompter.Show({203, FormatMessage(203, {home}), MessageButtons::Ok, MessageAnswer::Ok, {home}});
    return handed ? 0 : 1;
}
