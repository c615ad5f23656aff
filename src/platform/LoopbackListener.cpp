/*
 * Runs a tiny HTTP exchange on a loopback socket to catch one expected GET. Open binds the port,
 * then AcceptOne takes connections one at a time, reads each request head and checks its method,
 * path and query. A mismatch is answered and the wait goes on; the first accepted query ends it.
 * Leaving the loop closes the socket, so another wait needs Open again. Cancel only sets an atomic
 * flag, which the loop reads between short polls.
 */
#include "platform/LoopbackListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace nebrix::platform {

namespace {

using Clock = std::chrono::steady_clock;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Undoes form encoding: "a%20b+c" becomes "a b c". A '%' without two hex digits after it is kept
// as it stands.
std::string Decode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 &&
                   HexValue(s[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// send may take only part of the data, so the loop goes on from what was sent. An interrupted call
// is retried; any other failure drops the rest without a report.
void SendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        // Without MSG_NOSIGNAL, a browser that has already hung up would raise SIGPIPE, which ends
        // the process by default.
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

void Respond(int fd, int status, const std::string& html) {
    std::string head = "HTTP/1.1 " + std::to_string(status) +
                       (status == 200   ? " OK"
                        : status == 404 ? " Not Found"
                                        : " Bad Request") +
                       "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n"
                       "Referrer-Policy: no-referrer\r\nConnection: close\r\nContent-Length: " +
                       std::to_string(html.size()) + "\r\n\r\n";
    SendAll(fd, head + html);
}

// Reads the request head within a few seconds; empty on failure.
std::string ReadHead(int fd) {
    std::string head;
    // One deadline covers the whole head, so a sender that trickles bytes cannot extend it.
    auto deadline = Clock::now() + std::chrono::seconds(5);
    char buf[2048];
    // The size bound also ends the loop, so a long head may come back without its blank line.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384) {
        int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        if (left <= 0) return "";
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, left) <= 0) return "";
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return "";
        head.append(buf, static_cast<size_t>(n));
    }
    return head;
}

}  // namespace

LoopbackListener::~LoopbackListener() {
    Close();
}

void LoopbackListener::Close() {
    if (fd_ >= 0) ::close(fd_);
    // Makes a repeated Close do nothing; Open, AcceptOne and the destructor all call it.
    fd_ = -1;
}

LoopbackListener::Query LoopbackListener::ParseQuery(const std::string& text) {
    Query q;
    size_t at = 0;
    // Empty text makes one pass with an empty pair, which is skipped; at then moves past the end.
    while (at <= text.size()) {
        size_t end = text.find('&', at);
        if (end == std::string::npos) end = text.size();
        std::string pair = text.substr(at, end - at);
        size_t eq = pair.find('=');
        // Pairs are split before decoding, so an encoded '&' or '=' stays inside its value.
        // emplace keeps the first of a repeated name: "a=1&a=2" gives 1. A name without '=' gets
        // an empty value.
        if (!pair.empty())
            q.emplace(Decode(pair.substr(0, eq)),
                      eq == std::string::npos ? "" : Decode(pair.substr(eq + 1)));
        at = end + 1;
    }
    return q;
}

bool LoopbackListener::Open(std::string& error) {
    Close();
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
        error = std::string("socket: ") + std::strerror(errno);
        return false;
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;  // the kernel picks a free port
    socklen_t len = sizeof addr;
    // getsockname reads back the port the kernel chose.
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(fd_, 4) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        // The message is built before Close, which could change errno.
        error = std::string("cannot listen on 127.0.0.1: ") + std::strerror(errno);
        Close();
        return false;
    }
    port_ = ntohs(addr.sin_port);
    return true;
}

LoopbackListener::Hit LoopbackListener::AcceptOne(
    const std::string& path, double timeoutSeconds, const std::function<bool(const Query&)>& accept,
    const std::function<std::string(const Query&)>& respond) {
    Hit hit;
    auto deadline =
        Clock::now() + std::chrono::milliseconds(static_cast<long>(timeoutSeconds * 1000));
    while (fd_ >= 0) {
        if (cancel_) {
            hit.error = "cancelled";
            break;
        }
        if (Clock::now() >= deadline) {
            hit.error = "no answer from the sign-in page in time";
            break;
        }
        pollfd p{fd_, POLLIN, 0};
        // Waiting in slices of 100 ms lets the loop notice a cancel or the deadline while no one
        // connects.
        if (::poll(&p, 1, 100) <= 0) continue;
        int conn = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (conn < 0) continue;
        // A failed read gives an empty head, in which no space is found, so it is answered with
        // 400 below.
        std::string head = ReadHead(conn);
        // "GET /path?query HTTP/1.1"
        size_t sp1 = head.find(' '), sp2 = head.find(' ', sp1 + 1);
        if (head.rfind("GET ", 0) != 0 || sp2 == std::string::npos) {
            Respond(conn, 400, "<!DOCTYPE html><title>Bad request</title>");
            ::close(conn);
            continue;
        }
        std::string target = head.substr(sp1 + 1, sp2 - sp1 - 1);
        size_t q = target.find('?');
        // Without a '?' q is npos and the whole target is the path.
        std::string got = target.substr(0, q);
        if (got != path) {
            Respond(conn, 404, "<!DOCTYPE html><title>Not found</title>");
            ::close(conn);
            continue;
        }
        Query query = ParseQuery(q == std::string::npos ? "" : target.substr(q + 1));
        if (!accept(query)) {
            Respond(conn, 400,
                    "<!DOCTYPE html><title>Not this sign-in</title>"
                    "<p>This answer belongs to another sign-in.</p>");
            ::close(conn);
            continue;
        }
        hit.ok = true;
        // Moved first, so respond must read the query from hit.
        hit.query = std::move(query);
        Respond(conn, 200, respond(hit.query));
        ::close(conn);
        break;
    }
    Close();
    return hit;
}

}  // namespace nebrix::platform
