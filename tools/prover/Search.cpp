/*
 * Searches for a list of jump presses that clears the level, depth first with backtracking. Run
 * keeps the current line of choices as a stack of nodes, each adding one or two presses to the one
 * below it. Children proposes continuations near the point where a node came closest, Better plays
 * them as a batch and keeps the few best, and Evaluate plays those on while they still make
 * headway. The search ends at the first clear, when no node has anything left to try, or when the
 * runs are used up.
 */
#include "Search.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace prover {
namespace {

// Frames from take-off to the second press; the air jump is locked for 12.
constexpr int kSecondPressDelays[] = {14, 20, 26, 32, 40};

struct Node {
    std::vector<engine::ScriptedPress> presses;
    Outcome outcome;
    // The next kind of continuation to try: single presses, double jumps, both again over the
    // whole run, then none.
    int phase = 0;
    // Continuations already played and ranked, best first; Run takes them from the front and comes
    // back for the next when one fails.
    std::vector<Node> waiting;
};

engine::InputScript ScriptOf(const std::vector<engine::ScriptedPress>& presses) {
    engine::InputScript script;
    for (const auto& press : presses) script.Add(press);
    return script;
}

// Pressed and released within one frame, so from and to are equal.
engine::ScriptedPress Jump(long long frame) { return {"jump", frame, frame}; }

class Searcher {
public:
    Searcher(Workers& workers, stage::CheckpointStart start, KeyOrder order, const SearchLimits& limits,
             const std::function<void(const std::string&)>& log)
        : workers_(workers), start_(std::move(start)), order_(order), limits_(limits), log_(log) {}

    // The root is the empty script: what happens when she is left to run without a press.
    Found Run() {
        std::vector<Node> path;
        path.push_back(Evaluate({}, std::nullopt));
        while (!path.empty()) {
            Node& node = path.back();
            Note(node);
            if (node.outcome.cleared) return Done(node.presses);
            if (workers_.Runs() - runsBefore_ >= limits_.maxRuns) break;
            while (node.waiting.empty() && node.phase < 4) node.waiting = Children(node, node.phase++);
            if (node.waiting.empty()) {
                path.pop_back();  // nothing better from here: back to the previous choice
                continue;
            }
            // Moved out before the push, since growing path may move its nodes and leave the
            // reference dangling.
            Node child = std::move(node.waiting.front());
            node.waiting.erase(node.waiting.begin());
            path.push_back(std::move(child));
        }
        return {std::nullopt, best_, workers_.Runs() - runsBefore_};
    }

private:
    Trial TrialOf(const std::vector<engine::ScriptedPress>& presses, long long frames) const {
        return {start_, ScriptOf(presses), frames, true, order_};
    }

    // A run that could not be played must not pass for a poor result, so it is thrown and ends the
    // whole search.
    static Outcome Checked(const Played& played) {
        if (played.summary.starts_with("cannot play")) throw std::runtime_error(played.summary);
        return played.outcome;
    }

    void Note(const Node& node) {
        if (ScoreOf(node.outcome) > ScoreOf(best_) || best_.lastFrame == 0) best_ = node.outcome;
        char line[160];
        std::snprintf(line, sizeof line, "runs %lld: %zu presses, keys %d, closest %.1f at frame %lld%s",
                      workers_.Runs() - runsBefore_, node.presses.size(), node.outcome.keys, node.outcome.closest,
                      node.outcome.closestFrame, node.outcome.deathFrame ? ", dies" : "");
        log_(line);
    }

    // Plays on further while she was still closing in when the run stopped.
    Node Evaluate(std::vector<engine::ScriptedPress> presses, std::optional<Outcome> known) {
        // A closest approach in the last 60 frames means the run was cut off too early. With a
        // horizon of 300 and the last press at 100, play stops at 400; if she was closest at 380,
        // the horizon doubles and the script is played again from the beginning, to 700. A clear,
        // a death or kLongestRun ends this.
        long long horizon = limits_.horizon;
        const long long last = presses.empty() ? 0 : presses.back().to;
        Outcome outcome = known ? *known : Checked(workers_.Play(TrialOf(presses, last + horizon)));
        while (!(outcome.cleared || outcome.deathFrame || last + horizon >= kLongestRun ||
                 outcome.closestFrame < outcome.lastFrame - 60)) {
            horizon *= 2;
            outcome = Checked(workers_.Play(TrialOf(presses, std::min(last + horizon, kLongestRun))));
        }
        return {std::move(presses), outcome, 0, {}};
    }

    std::vector<Node> Children(const Node& node, int phase) {
        const Outcome& o = node.outcome;
        const long long after = node.presses.empty() ? o.firstPlayFrame : node.presses.back().to + 3;
        const long long until = o.closestFrame;  // a death after it (back the way she came) is no clue
        const bool doubles = phase % 2 == 1;
        // With a window of 90, a closest frame of 400 and presses allowed from 100, the tries run
        // from 310 to 400. That is 46 single jumps at step 2, or 31 take-offs at step 3 with five
        // delays each, 155 scripts. If the presses may begin only after the closest frame, the
        // range is empty and nothing is tried.
        long long from = std::max(after, until - limits_.window), to = until;
        long long step = doubles ? 3 : 2;
        if (phase >= 2) {
            // Closest right where the presses may begin or her goal was taken up: she only went
            // away from it, so the press that turns her may come anywhere before she died; as
            // many tries as a window holds.
            if (to - std::max(from, o.goalFrame) >= limits_.window / 2) return {};
            to = o.deathFrame ? o.deathFrame : o.lastFrame;
            // Widens the step with the range to hold the number of tries: 900 frames with a window
            // of 90 turn a step of 2 into 20, again 46 tries.
            step = std::max(step, (to - from) * step / std::max(1, limits_.window));
        }
        std::vector<std::vector<engine::ScriptedPress>> scripts;
        for (long long f = from; f <= to; f += step) {
            if (!doubles) {
                scripts.push_back(node.presses);
                scripts.back().push_back(Jump(f));
                continue;
            }
            for (int d : kSecondPressDelays) {
                scripts.push_back(node.presses);
                scripts.back().push_back(Jump(f));
                scripts.back().push_back(Jump(f + d));
            }
        }
        return Better(node, scripts);
    }

    std::vector<Node> Better(const Node& node, const std::vector<std::vector<engine::ScriptedPress>>& scripts) {
        // A batch that would pass the limit is refused whole, not cut short, and the node moves on
        // to its next phase. Runs added by Evaluate are not checked here.
        if (scripts.empty() || workers_.Runs() - runsBefore_ + static_cast<long long>(scripts.size()) > limits_.maxRuns) {
            return {};
        }
        std::vector<Trial> trials;
        for (const auto& s : scripts) trials.push_back(TrialOf(s, s.back().to + limits_.horizon));
        const std::vector<Played> played = workers_.PlayAll(trials);
        std::vector<Node> found;
        for (std::size_t i = 0; i < scripts.size(); ++i) {
            const Outcome o = Checked(played[i]);
            // Only a real gain over the parent counts, so a line of choices cannot grow longer
            // without getting anywhere.
            if (Improves(o, node.outcome)) found.push_back({scripts[i], o, 0, {}});
        }
        if (found.empty()) return {};
        // Of equally good presses, the one amid them leaves the most margin either way.
        Score best = ScoreOf(found.front().outcome);
        for (const Node& n : found) best = std::max(best, ScoreOf(n.outcome));
        std::vector<long long> firsts;
        for (const Node& n : found) {
            if (ScoreOf(n.outcome) == best) firsts.push_back(n.presses.back().from);
        }
        std::sort(firsts.begin(), firsts.end());
        // For equal bests pressed at 100, 102, 104, 110 and 120 this is 104; an even number takes
        // the later of the two in the middle.
        const long long middle = firsts[firsts.size() / 2];
        // Greater is better, hence the minus signs: the score decides first, then fewer presses,
        // then nearness to the middle frame. What still ties stays in the order it was tried.
        const auto rank = [middle](const Node& n) {
            return std::make_tuple(ScoreOf(n.outcome), -static_cast<long long>(n.presses.size()),
                                   -std::llabs(n.presses.back().from - middle));
        };
        std::stable_sort(found.begin(), found.end(), [&](const Node& a, const Node& b) { return rank(a) > rank(b); });
        std::vector<Node> kept;
        for (std::size_t i = 0; i < found.size() && i < static_cast<std::size_t>(limits_.branch); ++i) {
            // Only the kept nodes are played further, as each extension costs a full run. Passing
            // the known outcome saves playing the first horizon again.
            kept.push_back(Evaluate(found[i].presses, found[i].outcome));
        }
        return kept;
    }

    Found Done(const std::vector<engine::ScriptedPress>& presses) {
        return {ScriptOf(presses), best_, workers_.Runs() - runsBefore_};
    }

    Workers& workers_;
    stage::CheckpointStart start_;
    KeyOrder order_;
    SearchLimits limits_;
    const std::function<void(const std::string&)>& log_;
    // The workers' count runs on from one search to the next, so this search measures itself from
    // here. It must be declared after workers_, which its initializer reads.
    long long runsBefore_ = workers_.Runs();
    Outcome best_;
};

}  // namespace

// The searcher lives only for this call; it copies the start and the limits but refers to the
// workers and the log.
Found SearchFrom(Workers& workers, const stage::CheckpointStart& start, KeyOrder order, const SearchLimits& limits,
                 const std::function<void(const std::string&)>& log) {
    return Searcher(workers, start, order, limits, log).Run();
}

}  // namespace prover
