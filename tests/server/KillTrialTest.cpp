// Kill -9 of the server or of Redis while scores stream in: every score the server acknowledged
// is still there afterwards.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "ChildProcess.h"
#include "LoopbackPort.h"
#include "RedisServerProcess.h"
#include "TempDir.h"

namespace server::test {
namespace {

// 4 writers with 400 writes each make 1600 devices, far more than the 200 acknowledgements awaited
// before a kill, so writes are still under way when it comes.
constexpr int WRITERS = 4;
constexpr int WRITES_EACH = 400;

// Makes a distinct id in the form of a UUID from a number, written in hex at both ends: 255 gives
// 000000ff-0000-4000-8000-0000000000ff. With its 36 characters and the terminator it fits into the
// buffer.
std::string Device(int index) {
    char id[40];
    std::snprintf(id, sizeof id, "%08x-0000-4000-8000-%012x", index, index);
    return id;
}

// plindo-server as a child process on a store.
class ServerProcess {
  public:
    ServerProcess(const std::string& store, const TempDir& dir) : port_(LoopbackPort::Free()) {
        process_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{PLINDO_SERVER, "--listen",
                                     "127.0.0.1:" + std::to_string(port_), "--store", store,
                                     "--rate-limit", "0"},
            dir.Path() + "/server-" + std::to_string(port_) + ".txt");
        // Asks for the top list about every 10 ms, up to 500 times, and gives up early if the
        // process has ended. An answer of whatever status will do, since it shows that the server
        // is listening.
        for (int i = 0; i < 500 && process_->Running(); ++i) {
            if (Client().Get("/id/leaderboard/get_top"))
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ADD_FAILURE() << "plindo-server did not start on " << store;
    }

    httplib::Client Client() const {
        httplib::Client client("127.0.0.1", port_);
        client.set_read_timeout(5, 0);
        return client;
    }
    // Waits for the process to be gone, so that its successor does not open the same store beside
    // it.
    void Kill() {
        process_->Signal(SIGKILL);
        process_->Wait(5000);
    }

    // Tries up to 200 times with 25 ms between, which bridges the time a restarted store needs to
    // come back. The -1 at the end is below each score written, so the comparison in
    // ExpectAllStored fails.
    std::int64_t AllTimeScore(const std::string& device) const {
        for (int attempt = 0; attempt < 200; ++attempt) {
            auto result =
                Client().Get("/id/leaderboard/get_top1?device_id=" + device + "&game_name=PLINDO");
            if (result && result->status == 200) {
                return nlohmann::json::parse(result->body)["DATA"]["USER_SCORE_ALL_TIME"];
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return -1;
    }

  private:
    int port_;
    std::unique_ptr<ChildProcess> process_;
};

// Writers send rising scores for their own devices until told to stop, and keep the best
// score each device had acknowledged.
class Writers {
  public:
    // The threads use this object and the server by reference, so both must outlive them. Finish
    // has to be called before the object goes, because destroying a thread that was not joined
    // ends the program.
    explicit Writers(const ServerProcess& server) {
        for (int writer = 0; writer < WRITERS; ++writer) {
            threads_.emplace_back([this, &server, writer] {
                httplib::Client client = server.Client();
                for (int i = 0; i < WRITES_EACH && !stop_; ++i) {
                    // Writer 2 at i = 5 writes device 805 with score 6. No two requests share a
                    // device, so one write cannot hide the loss of another.
                    int device = writer * WRITES_EACH + i;
                    std::string body = "score=" + std::to_string(i + 1) +
                                       "&device_id=" + Device(device) + "&game_name=PLINDO";
                    auto result = client.Post("/id/leaderboard/update_score", body,
                                              "application/x-www-form-urlencoded");
                    // Only a 200 counts as a promise. A request cut off by the kill may or may not
                    // have been stored, so nothing is expected of it.
                    if (result && result->status == 200) {
                        std::lock_guard lock(mutex_);
                        acknowledged_.emplace_back(device, i + 1);
                    }
                }
            });
        }
    }

    // Polls for about 5 seconds at most and then returns in any case.
    void WaitForAcknowledged(std::size_t count) {
        for (int i = 0; i < 1000; ++i) {
            {
                std::lock_guard lock(mutex_);
                if (acknowledged_.size() >= count)
                    return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // Once the threads are joined nobody else touches the list, so it is read without the lock.
    std::vector<std::pair<int, int>> Finish() {
        stop_ = true;
        for (std::thread& thread : threads_)
            thread.join();
        return acknowledged_;
    }

  private:
    std::atomic<bool> stop_ = false;
    std::mutex mutex_;
    std::vector<std::pair<int, int>> acknowledged_;
    std::vector<std::thread> threads_;
};

void ExpectAllStored(const ServerProcess& server, const std::vector<std::pair<int, int>>& acks) {
    // With no acknowledged scores the loop would pass without having checked anything.
    ASSERT_GT(acks.size(), 0u);
    for (const auto& [device, score] : acks)
        ASSERT_GE(server.AllTimeScore(Device(device)), score) << Device(device);
}

TEST(KillTrial, KillingTheSqliteServerLosesNoAcknowledgedScore) {
    TempDir dir;
    const std::string store = "sqlite:" + dir.Path() + "/lb.sqlite";
    std::vector<std::pair<int, int>> acknowledged;
    {
        ServerProcess server(store, dir);
        Writers writers(server);
        writers.WaitForAcknowledged(200);
        // The kill comes before Finish, while the writers are still sending; stopping them first
        // would leave no write in flight to lose.
        server.Kill();
        acknowledged = writers.Finish();
    }
    // A new process on the same SQLite file, so the scores can only come from what had reached the
    // file.
    ServerProcess restarted(store, dir);
    ExpectAllStored(restarted, acknowledged);
}

TEST(KillTrial, KillingRedisLosesNoAcknowledgedScore) {
    TempDir dir;
    RedisServerProcess redis(RedisServerProcess::Persistence::EVERY_WRITE);
    ServerProcess server("redis://127.0.0.1:" + std::to_string(redis.Port()), dir);
    Writers writers(server);
    writers.WaitForAcknowledged(200);
    // Only Redis is restarted. The server process lives on and has to find its way back to the
    // store before it can answer the reads below.
    redis.KillAndRestart();
    std::vector<std::pair<int, int>> acknowledged = writers.Finish();
    ExpectAllStored(server, acknowledged);
}

}  // namespace
}  // namespace server::test
