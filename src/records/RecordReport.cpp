/*
 * Turns the record book into output for people and tools: a text table of all levels, and a file
 * holding the input script of one level's kept run. Both only read the records.
 */
#include "records/RecordReport.h"

#include <cstdio>
#include <fstream>

#include "records/RecordBook.h"

namespace records {
namespace {

// Gives the time in both units, so 1536 frames read "25.60 s (1536)".
std::string TimeCell(const std::optional<Best>& best) {
    if (!best) return "-";
    return SecondsText(best->frames) + " s (" + std::to_string(best->frames) + ")";
}

// The header and the records go through the same format, which keeps the columns aligned.
std::string Row(const std::string& level, const std::string& attempts, const std::string& deaths,
                const std::string& clears, const std::string& best, const std::string& assisted, const std::string& date) {
    char line[256];
    // The widths pad but do not cut, so a longer cell pushes the rest of its line right. Only the
    // buffer limits the line, at 255 characters.
    std::snprintf(line, sizeof line, "%-6s %8s %7s %7s  %-18s %-18s %s", level.c_str(), attempts.c_str(),
                  deaths.c_str(), clears.c_str(), best.c_str(), assisted.c_str(), date.c_str());
    std::string text = line;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text + "\n";
}

}  // namespace

std::string RecordTableText() {
    const auto& levels = RecordBook::All();
    if (levels.empty()) return "No level records yet.\n";
    std::string text = Row("level", "attempts", "deaths", "clears", "best (frames)", "assisted (frames)", "best set");
    for (const auto& [at, record] : levels) {
        // The one date column follows the kept run: the best without assists if there is one,
        // otherwise the assisted best.
        const std::optional<Best>& dated = record.best ? record.best : record.bestAssisted;
        text += Row(record.Key(), std::to_string(record.attempts), std::to_string(record.deaths),
                    std::to_string(record.clears), TimeCell(record.best), TimeCell(record.bestAssisted),
                    dated ? dated->date : "-");
    }
    return text;
}

bool ExportBest(int chapter, int level, const std::filesystem::path& file, std::string& error, std::string& note) {
    const std::string key = LevelRecord::KeyOf(chapter, level);
    const LevelRecord* record = RecordBook::Find(chapter, level);
    // A record alone is not enough, since restarts create one before the level is ever cleared.
    if (!record || !record->HasRun()) {
        error = "level " + key + " has no best run to export: it has not been cleared with this save";
        return false;
    }
    std::ofstream out(file);
    out << record->runInput << '\n';
    out.close();  // a full disk shows only on the final flush
    // Also catches a file that could not be opened: the stream stays failed through the write and
    // the close.
    if (!out) {
        error = "--export-best: cannot write " + file.string();
        return false;
    }
    // The note is left as the caller passed it when the run used no assists.
    if (!record->runAssists.empty()) {
        note = "the best run of " + key + " was played with assists: replay it with --assist " + record->runAssists;
    }
    return true;
}

}  // namespace records
