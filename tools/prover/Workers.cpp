/*
 * Plays trials in forked child processes and gathers their results over pipes. Each child sits in
 * ServeTrials, reading a trial, playing it with its own TrialPlayer and writing back the outcome
 * and the summary, until the parent closes its pipe. PlayAll gives a worker one trial at a time
 * and files each result under the trial's index. Both ends are the same program after a fork, so
 * numbers and Outcome travel as raw bytes; what one side writes, the other must read in the same
 * order and size.
 */
#include "Workers.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <system_error>
#include <type_traits>

#include "content/Content.h"
#include "headless/Session.h"
#include "platform/core/Log.h"

namespace prover {
namespace {

// Outcome is written to the pipe byte by byte, so a member such as std::string must not be added
// to it; the summary travels separately as text for that reason.
static_assert(std::is_trivially_copyable_v<Outcome>);

// A single write may take only part of the data, so this goes on from where the last one ended
// until all of it is out.
void WriteAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n <= 0) throw std::runtime_error("a worker's pipe broke");
        p += n;
        size -= static_cast<std::size_t>(n);
    }
}

// Returns false when the pipe ends or fails before `size` bytes have come. For a worker that is
// the sign to finish; for the parent it means the worker is gone.
bool ReadAll(int fd, void* data, std::size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The length goes first, as four bytes, since a pipe keeps no message boundaries: "3,7," is sent
// as the number 4 and then four characters.
void WriteText(int fd, const std::string& text) {
    const std::uint32_t size = static_cast<std::uint32_t>(text.size());
    WriteAll(fd, &size, sizeof size);
    WriteAll(fd, text.data(), text.size());
}

bool ReadText(int fd, std::string& text) {
    std::uint32_t size = 0;
    if (!ReadAll(fd, &size, sizeof size)) return false;
    text.resize(size);
    return ReadAll(fd, text.data(), size);
}

// A trial on the wire: the checkpoint, the limits, the key order, the keys and the script's text.
void SendTrial(int fd, const Trial& trial) {
    // The comma follows the last key too, and ReceiveTrial counts on it: keys 3 and 7 give "3,7,",
    // no keys give an empty text.
    std::string keys;
    for (int key : trial.start.keysTaken) keys += std::to_string(key) + ",";
    const long long head[4] = {trial.start.checkpoint, trial.maxFrames, trial.stopAtDeath ? 1 : 0,
                               static_cast<long long>(trial.keyOrder)};
    WriteAll(fd, head, sizeof head);
    WriteText(fd, keys);
    WriteText(fd, trial.input.ToText());
}

// The caller reuses one Trial for all requests, so each field is overwritten here and the key list
// is emptied before it is filled.
bool ReceiveTrial(int fd, Trial& trial) {
    long long head[4] = {};
    std::string keys, script, error;
    if (!ReadAll(fd, head, sizeof head) || !ReadText(fd, keys) || !ReadText(fd, script)) return false;
    trial.start.checkpoint = static_cast<int>(head[0]);
    trial.maxFrames = head[1];
    trial.stopAtDeath = head[2] != 0;
    trial.keyOrder = head[3] == static_cast<long long>(KeyOrder::AsListed) ? KeyOrder::AsListed : KeyOrder::Nearest;
    trial.start.keysTaken.clear();
    for (std::size_t at = 0, comma; (comma = keys.find(',', at)) != std::string::npos; at = comma + 1) {
        trial.start.keysTaken.push_back(std::stoi(keys.substr(at, comma - at)));
    }
    const auto input = engine::InputScript::Parse(script, error);
    trial.input = input ? *input : engine::InputScript{};
    return true;
}

// A worker's whole life after the fork. It must not return, or the child would carry on with the
// parent's constructor loop and fork workers of its own.
[[noreturn]] void ServeTrials(const Level& level, const std::filesystem::path& executable,
                              const std::filesystem::path& saveRoot, const std::optional<std::filesystem::path>& assets,
                              int in, int out) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    content::RegisterContent();
    TrialPlayer player(level, executable, saveRoot, assets);
    Trial trial;
    while (ReceiveTrial(in, trial)) {
        const Played played = player.Play(trial);
        WriteAll(out, &played.outcome, sizeof played.outcome);
        WriteText(out, played.summary);
    }
    // Unlike exit, this skips the exit handlers and stdio buffers that the child inherited from
    // the parent.
    _exit(0);
}

}  // namespace

// What is kept between trials: the open session and the start it was opened for, so that trials
// from the same start share it. The judge belongs to one trial. The level is held by reference and
// must outlive the player.
struct TrialPlayer::State {
    const Level& level;
    headless::Session::Setup setup;
    std::unique_ptr<headless::Session> session;
    // Equal to no real start, so the first trial opens a session.
    stage::CheckpointStart start{-1, {}};
    std::unique_ptr<RunJudge> judge;
};

TrialPlayer::TrialPlayer(const Level& level, std::filesystem::path executable, std::filesystem::path saveRoot,
                         std::optional<std::filesystem::path> assets)
    : state_(new State{level, {}, nullptr, {-1, {}}, nullptr}) {
    state_->setup.options.level = level.number;
    state_->setup.options.levelFile = level.file;
    state_->setup.options.assetsDir = std::move(assets);
    state_->setup.executable = std::move(executable);
    state_->setup.firstScene = content::kFirstScene;
    state_->setup.saveRoot = std::move(saveRoot);
}

// Defined here because unique_ptr can delete State only where its full definition is known.
TrialPlayer::~TrialPlayer() = default;

Played TrialPlayer::Play(const Trial& trial) {
    State& s = *state_;
    std::string error;
    // Only a new start needs a new session; otherwise Begin starts the next run in the one already
    // open.
    if (trial.start != s.start) {
        s.session.reset();
        // Checkpoint 0 stands for the level's own start and is passed on as no checkpoint.
        s.setup.options.fromCheckpoint =
            trial.start.checkpoint > 0 ? std::optional<int>(trial.start.checkpoint) : std::nullopt;
        s.setup.options.keysTaken = trial.start.keysTaken;
        s.start = trial.start;
        s.session = headless::Session::Open(s.setup, error);
        if (!s.session) return {{}, "cannot play " + s.level.label + ": " + error};
        // The callback looks up s.judge at each step, so it is registered once per session and
        // still reaches the judge made for the current trial.
        s.session->WatchSteps([&s](const stage::TraceSample& sample) { s.judge->See(sample); });
    }
    // Made before Begin and the first StepFrame, because the callback uses the judge without
    // checking for null.
    s.judge = std::make_unique<RunJudge>(s.level.GoalsFrom(trial.start, trial.keyOrder),
                                         static_cast<int>(trial.start.keysTaken.size()));
    if (!s.session->Begin(trial.input, error)) return {{}, "cannot play " + s.level.label + ": " + error};
    while (s.session->Frame() < trial.maxFrames && !s.session->Cleared() && !(trial.stopAtDeath && s.judge->Over())) {
        s.session->StepFrame();
    }
    Played played{s.judge->Result(), s.session->Summary()};
    // The clear and the restarts are taken from the session, over whatever the judge's result
    // holds.
    played.outcome.cleared = s.session->Cleared();
    played.outcome.restarts = s.session->Restarts();
    return played;
}

Workers::Workers(const Level& level, int count, const std::filesystem::path& executable,
                 const std::optional<std::filesystem::path>& assets) {
    // The process id keeps provers running side by side out of each other's folders; below it each
    // worker has a folder by its number.
    saveRoot_ = headless::Session::ScratchFolder("wisprun-prover-" + std::to_string(getpid()));
    for (int i = 0; i < count; ++i) {
        int down[2], up[2];
        if (pipe(down) != 0 || pipe(up) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
        const pid_t pid = fork();
        if (pid < 0) throw std::system_error(errno, std::generic_category(), "fork");
        if (pid == 0) {
            close(down[1]);
            close(up[0]);
            // The fork also copied the parent's ends of the earlier workers' pipes. If they stayed
            // open here, those workers would not see their pipe end when the parent closes it, and
            // the destructor would wait forever.
            for (const Worker& other : workers_) {
                close(other.toChild);
                close(other.fromChild);
            }
            ServeTrials(level, executable, saveRoot_ / std::to_string(i), assets, down[0], up[1]);
        }
        // With the child's ends closed here, a read from a dead worker reports the end of the pipe
        // instead of blocking.
        close(down[0]);
        close(up[1]);
        workers_.push_back({pid, down[1], up[0]});
    }
}

Workers::~Workers() {
    // All the pipes are closed before the first wait, so the workers wind down at the same time
    // rather than one after another.
    for (Worker& worker : workers_) close(worker.toChild);
    for (Worker& worker : workers_) {
        close(worker.fromChild);
        waitpid(worker.pid, nullptr, 0);
    }
    std::error_code ec;
    std::filesystem::remove_all(saveRoot_, ec);
}

// With three trials and two workers, 0 and 1 go out first; if worker 1 finishes first it gets
// trial 2, and the results still stand as 0, 1, 2.
std::vector<Played> Workers::PlayAll(const std::vector<Trial>& trials) {
    std::vector<Played> results(trials.size());
    // The index of the trial each worker is playing, or -1 when it is idle.
    std::vector<long> busyWith(workers_.size(), -1);
    std::size_t next = 0, done = 0;
    const auto give = [&](std::size_t w) {
        busyWith[w] = static_cast<long>(next);
        SendTrial(workers_[w].toChild, trials[next++]);
    };
    for (std::size_t w = 0; w < workers_.size() && next < trials.size(); ++w) give(w);
    while (done < trials.size()) {
        std::vector<pollfd> fds;
        for (std::size_t w = 0; w < workers_.size(); ++w) fds.push_back({workers_[w].fromChild, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category(), "poll");
        }
        for (std::size_t w = 0; w < workers_.size(); ++w) {
            // A hang-up counts as ready too: the read below then fails and the loss of a busy
            // worker is reported instead of waited on.
            if (!(fds[w].revents & (POLLIN | POLLHUP)) || busyWith[w] < 0) continue;
            Played& played = results[static_cast<std::size_t>(busyWith[w])];
            if (!ReadAll(workers_[w].fromChild, &played.outcome, sizeof played.outcome) ||
                !ReadText(workers_[w].fromChild, played.summary)) {
                throw std::runtime_error("a worker stopped");
            }
            busyWith[w] = -1;
            ++done;
            ++runs_;
            if (next < trials.size()) give(w);
        }
    }
    return results;
}

}  // namespace prover
