#pragma once
// Runs a piece of test code in a child process with a time limit, so that a
// read that waits for ever (a FIFO opened for reading) fails the test instead
// of hanging the suite. The child's result is its exit code.
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace fixtures {

// The value `f` returned (0..255) in a child process, or nothing when it did not
// end within `secondes` (the child is then killed) or died.
inline std::optional<int> sousDelai(const std::function<int()> &f, int secondes = 10) {
    const pid_t pid = ::fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        ::alarm(static_cast<unsigned>(secondes) + 5); // a last guard should the parent be gone
        ::_exit(f());
    }
    const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(secondes);
    int statut = 0;
    while (std::chrono::steady_clock::now() < fin) {
        const pid_t r = ::waitpid(pid, &statut, WNOHANG);
        if (r == pid) return WIFEXITED(statut) ? std::optional<int>(WEXITSTATUS(statut)) : std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &statut, 0);
    return std::nullopt;
}

} // namespace fixtures

namespace fixtures {

// Ends the whole test program, saying why, when the scope has not been left
// within `secondes`: for code that cannot run in a child (a window), a wait
// for ever becomes a failure of the suite instead of a hang.
class GardeDelai {
  public:
    GardeDelai(int secondes, const char *quoi)
        : veilleur_([this, secondes, quoi] {
              std::unique_lock<std::mutex> l(m_);
              if (!fin_.wait_for(l, std::chrono::seconds(secondes), [this] { return quitte_; })) {
                  std::fprintf(stderr, "FAILED: %s did not return within %d s\n", quoi, secondes);
                  std::fflush(stderr);
                  std::_Exit(124);
              }
          }) {}
    ~GardeDelai() {
        {
            std::lock_guard<std::mutex> l(m_);
            quitte_ = true;
        }
        fin_.notify_all();
        veilleur_.join();
    }

  private:
    std::mutex m_;
    std::condition_variable fin_;
    bool quitte_ = false;
    std::thread veilleur_; // last: started once the rest is ready
};

} // namespace fixtures
