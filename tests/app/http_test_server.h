/*
 * Serves scripted HTTP answers on the loopback interface for the download tests. The constructor
 * binds a port chosen by the system and starts an accept thread. That thread gives each connection
 * a thread of its own, which reads the request path and sends the matching route's head and body,
 * or a 404. Endless and Flood routes keep sending until the client stops reading, the send fails
 * or the server stops. The destructor sets the stop flag, shuts the listener down to end accept,
 * then joins every thread.
 */
#pragma once
// A small HTTP server on 127.0.0.1 for the download tests. Each path gives
// one kind of answer; connections are served on threads of their own and
// ended when the server goes.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace ol::test {

class HttpTestServer {
 public:
  enum class Answer { Body, Endless, Flood };
  struct Route {
    Answer answer;
    std::string head;  // status line and headers, without the blank line
    std::string body;
  };

  explicit HttpTestServer(std::map<std::string, Route> routes) : routes_(std::move(routes)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, so bind takes any free port, and getsockname reads
    // the chosen one back.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    ::listen(listener_, 8);
    acceptor_ = std::thread([this] { acceptLoop(); });
  }

  ~HttpTestServer() {
    stop_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    acceptor_.join();
    // The connection list is only read after the acceptor is joined, so no thread is added while
    // the threads are joined. Each serving loop ends once stop_ is set or the client is gone.
    for (auto& t : connections_) t.join();
  }

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  void acceptLoop() {
    while (!stop_) {
      int fd = ::accept(listener_, nullptr, nullptr);
      if (fd < 0) return;
      connections_.emplace_back([this, fd] { serve(fd); });
    }
  }

  std::string readRequestPath(int fd) {
    std::string request;
    char buffer[1024];
    // Reads until the blank line that ends the headers. The path is the text between the request
    // line's first two spaces.
    while (request.find("\r\n\r\n") == std::string::npos) {
      ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
      // A connection closed early yields an empty path, which matches no route and is answered
      // with a 404.
      if (got <= 0) return {};
      request.append(buffer, std::size_t(got));
    }
    auto start = request.find(' ') + 1;
    return request.substr(start, request.find(' ', start) - start);
  }

  bool send(int fd, const std::string& data) {
    // MSG_NOSIGNAL keeps a peer that has gone from raising SIGPIPE. Any short write counts as
    // failure, and this ends the sending loops.
    return ::send(fd, data.data(), data.size(), MSG_NOSIGNAL) == ssize_t(data.size());
  }

  void serve(int fd) {
    auto route = routes_.find(readRequestPath(fd));
    if (route == routes_.end()) {
      send(fd, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
    } else {
      const Route& r = route->second;
      send(fd, r.head + "\r\n\r\n" + r.body);
      // A Flood sends 64 KiB chunks as fast as the socket takes them. An Endless route sends one
      // byte every 50 ms, so a reader waiting for the end only ever times out.
      std::string chunk(r.answer == Answer::Flood ? 65536 : 1, 'x');
      while (r.answer != Answer::Body && !stop_ && send(fd, chunk))
        if (r.answer == Answer::Endless) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::close(fd);
  }

  std::map<std::string, Route> routes_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread acceptor_;
  std::vector<std::thread> connections_;
};

}  // namespace ol::test
