/*
 * Gives each test a running BackendServer on its own thread, which the test reaches through get()
 * or port_ and whose records it reads back with events(). SetUp keeps a strict order: the folder
 * is complete before ReplyData loads it, the port is bound before the thread listens, and the
 * client is built once the port is known. TearDown undoes this in reverse.
 */
#pragma once
// The stand-in served in process on a free port of 127.0.0.1, from a copy of the game's reply
// data (with a symbolic link out of its files folder), its events logged to a file.

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/backend/BackendServer.h"
#include "engine/core/Resources.h"

namespace fttest {

constexpr const char* kZeroId = "00000000-0000-0000-0000-000000000000";

class BackendFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    // The process id keeps test programs running at the same time apart.
    dir_ = fs::temp_directory_path() / ("ft-backend-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy(eng::resources::root() / "backend", dir_ / "data", fs::copy_options::recursive);
    // Two levels above the files folder, so files/../../secret.txt would reach it.
    std::ofstream(dir_ / "secret.txt") << "secret";
    fs::create_symlink(dir_ / "secret.txt", dir_ / "data" / "files" / "link.png");
    std::string error;
    auto data = backend::ReplyData::load(dir_ / "data", error);
    ASSERT_TRUE(data) << error;
    backend::EventLog log;
    ASSERT_TRUE(log.open(dir_ / "events.log"));
    server_ =
        std::make_unique<backend::BackendServer>(std::move(*data), dir_ / "data", std::move(log));
    port_ = server_->bind("127.0.0.1", 0);
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_->listen(); });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_->running() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(server_->running());
    client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
    client_->set_connection_timeout(2, 0);
    client_->set_read_timeout(2, 0);
  }
  void TearDown() override {
    // TearDown also runs after a failed ASSERT in SetUp, when there may be no server or thread
    // yet. The stop has to come first, or join would wait on listen().
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
    std::filesystem::remove_all(dir_);
  }

  // Status (0 when there was no reply) and body.
  std::pair<int, std::string> get(const std::string& target) {
    // Only a missing reply is retried; an error status returns at once.
    for (int tries = 0; tries < 100; ++tries) {  // the server may still be starting
      if (auto r = client_->Get(target.c_str())) {
        EXPECT_EQ(r->get_header_value("STATUS"), std::to_string(r->status)) << target;
        return {r->status, r->body};
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {0, ""};
  }
  // Reads the file from the start on each call and throws on a line that is not JSON.
  std::vector<nlohmann::json> events() {
    std::ifstream in(dir_ / "events.log");
    std::vector<nlohmann::json> out;
    for (std::string line; std::getline(in, line);)
      out.push_back(nlohmann::json::parse(line));
    return out;
  }

  std::filesystem::path dir_;
  std::unique_ptr<backend::BackendServer> server_;
  std::thread thread_;
  std::unique_ptr<httplib::Client> client_;
  int port_ = 0;
};

}  // namespace fttest
