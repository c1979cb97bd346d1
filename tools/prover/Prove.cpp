#include "Prove.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "Lints.h"

namespace prover {
namespace {

std::string FromText(const stage::CheckpointStart& start) {
    std::string text = start.checkpoint == 0 ? "the start" : "checkpoint " + std::to_string(start.checkpoint);
    if (!start.keysTaken.empty()) {
        text += " with keys";
        for (std::size_t i = 0; i < start.keysTaken.size(); ++i) {
            text += i ? "," : " ";
            text += std::to_string(start.keysTaken[i]);
        }
        text += " taken";
    }
    return text;
}

std::optional<engine::InputScript> ReadScript(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    return engine::InputScript::Parse(text.str(), error);
}

// One press a line, as the replays are kept.
std::string FileText(const engine::InputScript& script) {
    std::string text;
    for (const char c : script.ToText()) {
        text.push_back(c);
        if (c == ',') text.push_back('\n');
    }
    text.push_back('\n');
    return text;
}

// The whole run, as the tests play it: to the clear or ten minutes, restarts and all.
Played PlayWhole(Workers& workers, const stage::CheckpointStart& start, const engine::InputScript& script) {
    return workers.Play({start, script, kLongestRun, false});
}

bool ClearsClean(const Played& played) { return played.outcome.cleared && played.outcome.restarts == 0; }

std::string Furthest(const Outcome& o) {
    char text[200];
    std::snprintf(text, sizeof text, "furthest: keys %d of those out, %.1f from her goal at (%.1f, %.1f) by frame %lld",
                  o.keys, o.closest, o.closestAt.x, o.closestAt.y, o.closestFrame);
    return text;
}

// All the sets of keys taken before a checkpoint: every one, but the empty set. A level with
// many keys gets each key alone and all but each one.
std::vector<std::vector<int>> KeySets(std::size_t keys) {
    std::vector<std::vector<int>> sets;
    if (keys <= 6) {
        for (unsigned mask = 1; mask < (1u << keys); ++mask) {
            std::vector<int> set;
            for (std::size_t k = 0; k < keys; ++k) {
                if (mask & (1u << k)) set.push_back(static_cast<int>(k + 1));
            }
            sets.push_back(set);
        }
        return sets;
    }
    for (std::size_t k = 0; k < keys; ++k) {
        sets.push_back({static_cast<int>(k + 1)});
        std::vector<int> others;
        for (std::size_t j = 0; j < keys; ++j) {
            if (j != k) others.push_back(static_cast<int>(j + 1));
        }
        sets.push_back(others);
    }
    return sets;
}

class Prover {
public:
    Prover(const Level& level, const ProveOptions& options, const std::function<void(const std::string&)>& report,
           const std::function<void(const std::string&)>& log)
        : level_(level), options_(options), report_(report), log_(log),
          workers_(level, options.jobs, options.executable, options.assets) {}

    bool Run() {
        for (const std::string& lint : LintPlacements(level_)) report_("lint " + lint);
        std::vector<std::optional<engine::InputScript>> scripts;
        for (int c = 0; c <= static_cast<int>(level_.checkpoints.size()); ++c) scripts.push_back(Prove({c, {}}, std::nullopt));
        for (int c = 1; c <= static_cast<int>(level_.checkpoints.size()); ++c) {
            if (!scripts[static_cast<std::size_t>(c)]) continue;
            for (const auto& keys : KeySets(level_.keys.size())) Prove({c, keys}, scripts[static_cast<std::size_t>(c)]);
        }
        return allThrough_;
    }

private:
    // A script for `start`: the stored one, or `inherited` (the checkpoint's own, for a start
    // with keys taken), when it clears without a restart; else one searched for and written.
    std::optional<engine::InputScript> Prove(const stage::CheckpointStart& start,
                                             const std::optional<engine::InputScript>& inherited) {
        const std::string from = FromText(start);
        const std::filesystem::path file = options_.outDir / ScriptName(level_.name, start);
        const auto began = std::chrono::steady_clock::now();
        const std::optional<engine::InputScript> own = options_.fresh ? std::nullopt : ReadScript(file);
        const std::optional<engine::InputScript>& stored = own ? own : inherited;
        if (stored) {
            const Played played = PlayWhole(workers_, start, *stored);
            if (ClearsClean(played)) {
                report_(level_.label + " from " + from + ": " +
                        (own ? file.filename().string() : std::string("the checkpoint's script")) + " clears (" +
                        played.summary + ")");
                Lint(start, from, played.outcome);
                return stored;
            }
            log_(level_.label + " from " + from + ": the stored script does not clear: " + played.summary);
        }
        const Found found = Search(start);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        if (found.script) {
            const Played check = PlayWhole(workers_, start, *found.script);
            if (ClearsClean(check)) {
                std::filesystem::create_directories(options_.outDir);
                std::ofstream(file) << FileText(*found.script);
                char text[96];
                std::snprintf(text, sizeof text, " (%lld runs, %.1f s)", found.runs, seconds);
                report_(level_.label + " from " + from + ": wrote " + file.filename().string() + text + ": " +
                        check.summary);
                Lint(start, from, check.outcome);
                return found.script;
            }
            log_(level_.label + " from " + from + ": the script found does not clear on its own: " + check.summary);
        }
        allThrough_ = false;
        report_(level_.label + " from " + from + ": no way through; " + Furthest(found.furthest) + " (" +
                std::to_string(found.runs) + " runs)");
        for (const std::string& lint : LintNoWay(level_, from, found.furthest)) report_("lint " + lint);
        return std::nullopt;
    }

    // The nearest key first; failing that, with two keys or more out, the keys in the order
    // she meets them, as a nearest key behind her may lead her into a dead end while the one
    // ahead should come first. The furthest reported is the first search's.
    Found Search(const stage::CheckpointStart& start) {
        Found found = SearchFrom(workers_, start, KeyOrder::Nearest, options_.limits, log_);
        if (found.script || level_.keys.size() < start.keysTaken.size() + 2) return found;
        log_(level_.label + ": searching again, the keys in the order she meets them");
        Found listed = SearchFrom(workers_, start, KeyOrder::AsListed, options_.limits, log_);
        listed.runs += found.runs;
        if (!listed.script) listed.furthest = found.furthest;
        return listed;
    }

    // Only a run from the level start plays the level as meant: from a checkpoint with every
    // key out she goes back for them.
    void Lint(const stage::CheckpointStart& start, const std::string& from, const Outcome& clear) {
        if (start.checkpoint != 0) return;
        for (const std::string& lint : LintRun(level_, from, clear)) report_("lint " + lint);
    }

    const Level& level_;
    const ProveOptions& options_;
    const std::function<void(const std::string&)>& report_;
    const std::function<void(const std::string&)>& log_;
    Workers workers_;
    bool allThrough_ = true;
};

}  // namespace

bool ProveLevel(const Level& level, const ProveOptions& options, const std::function<void(const std::string&)>& report,
                const std::function<void(const std::string&)>& log) {
    return Prover(level, options, report, log).Run();
}

}  // namespace prover
