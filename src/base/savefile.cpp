#include "base/savefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "base/console.h"
#include "base/datafile.h"
#include "base/entry.h"
#include "base/globals.h"
#include "base/leaguecheck.h"
#include "base/menus.h"

namespace {

const char* const LEAGUE_FILE = "tolvar.dat";

long fault_budget = -1;  // bytes a write may still make before it fails; -1 unlimited

struct Block {
    void* p;
    long n;
};

// The blocks of the league file, in file order.
std::vector<Block> blocks() {
    // Sizes are in bytes and follow the current counts: with 100 teams the SCH block takes 3800.
    // load_league picks blocks by 1-based position (PLAYERS is 3, ATTN is 27), so adding or moving
    // one means adjusting its ranges, and files already saved no longer fit.
    const long n = NTEAMS, t = TNTEAMS, p = NPLAYERS, c = CLEN, l = NLEAGUES;
    return {
        {&YEAR, 2},
        {&SWEEK, 2},
        {PLAYERS, static_cast<long>(sizeof(pltype)) * p},
        {TEAMS, static_cast<long>(sizeof(tmtype)) * t},
        {SCH, 38 * n},
        {SCR, 38 * n},
        {rank, 4 * n},
        {NORMS, static_cast<long>(sizeof NORMS)},
        {recs, static_cast<long>(sizeof(recarray)) * l},
        {tms, static_cast<long>(sizeof tms) * l},
        {RANKS, 2 * n},
        {DRAFTA, 2 * (c + 1)},
        {CPLAYERS, static_cast<long>(sizeof(pltype)) * c},
        {HOME, 38 * n},
        {grecs, static_cast<long>(sizeof(grecarray)) * l},
        {trecs, static_cast<long>(sizeof(trecarray)) * l},
        {CSTAT, 2 * n},
        {GSTAT, 2 * n},
        {&NCCH, 2},
        {&ANYCCH, 2},
        {COACHES, static_cast<long>(sizeof(cchtype)) * 1000},
        {&AUTO, 2},
        {&PBP, 2},
        {&FREQ, 2},
        {&ALLF, 2},
        {GM, 2 * t},
        {ATTN, static_cast<long>(sizeof ATTN)},
        {region, 2 * c},
        {rfavor, static_cast<long>(sizeof(rftype)) * c},
        {&RMODE, 2},
        {crecs, static_cast<long>(sizeof crecs)},
        {OT, 38 * n},
        {appoll, 2 * n},
        {cpoll, 2 * n},
        {EXH, 38 * n},
        {iaatrn, static_cast<long>(sizeof iaatrn)},
    };
}

// A stdio stream over a file descriptor whose writes can be made to fail after a number of
// bytes (the save's fault injector); with no budget set it is a plain stream.
struct Sink {
    int fd;
};

ssize_t sink_write(void* cookie, const char* buf, size_t size) {
    auto* s = static_cast<Sink*>(cookie);
    size_t want = size;
    // The budget carries over from write to write and file to file: from 100, a 60-byte write
    // leaves 40, the next 60-byte write is cut to 40, and the one after that fails with ENOSPC.
    if (fault_budget >= 0) {
        if (fault_budget == 0) {
            errno = ENOSPC;
            return -1;
        }
        if (static_cast<long>(want) > fault_budget) want = static_cast<size_t>(fault_budget);
    }
    size_t done = 0;
    while (done < want) {
        ssize_t r = write(s->fd, buf + done, want - done);
        if (r < 0) {
            if (errno == EINTR) continue;
            return done ? static_cast<ssize_t>(done) : -1;
        }
        done += static_cast<size_t>(r);
    }
    if (fault_budget >= 0) fault_budget -= static_cast<long>(done);
    return static_cast<ssize_t>(done);
}

// Frees the Sink but leaves its descriptor open, because atomic_write still has to fsync and close
// it after fclose.
int sink_close(void* cookie) {
    delete static_cast<Sink*>(cookie);
    return 0;
}

bool write_blocks(std::FILE* f) {
    for (const Block& b : blocks())
        if (b.n > 0 && std::fwrite(b.p, 1, static_cast<size_t>(b.n), f) != static_cast<size_t>(b.n))
            return false;
    return true;
}

bool (*playbook_writer)(std::FILE* f) = nullptr;
bool fill_usrplays(std::FILE* f) { return playbook_writer != nullptr && playbook_writer(f); }
bool fill_teaminfo(std::FILE* f) { return write_teaminfo(f); }

// Flushes the folder entry, without which a completed rename could be lost in a crash. Failure is
// ignored, as the new file is already in place.
void sync_folder() {
    int d = open(".", O_RDONLY | O_DIRECTORY);
    if (d >= 0) {
        fsync(d);
        close(d);
    }
}

}  // namespace

void save_fault_after(long k) { fault_budget = k; }

char* put_int(char* out, int v, int width) {
    char digits[10];
    int n = 0;
    unsigned u = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
    do {
        digits[n++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u != 0);
    for (int len = n + (v < 0 ? 1 : 0); len < width; len++) *out++ = ' ';
    if (v < 0) *out++ = '-';
    while (n > 0) *out++ = digits[--n];
    return out;
}

// Writes path.tmp through fill and flushes it to disk; false (and no temporary file left)
// when anything fails.
static bool write_tmp(const std::string& tmp, bool (*fill)(std::FILE* f)) {
    int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    cookie_io_functions_t io{nullptr, sink_write, nullptr, sink_close};
    std::FILE* f = fopencookie(new Sink{fd}, "w", io);
    if (!f) {
        close(fd);
        unlink(tmp.c_str());
        return false;
    }
    bool ok = fill(f);
    ok = std::fflush(f) == 0 && ok && !std::ferror(f);
    std::fclose(f);
    ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (!ok) unlink(tmp.c_str());
    return ok;
}

bool atomic_write(const char* path, bool (*fill)(std::FILE* f)) {
    std::string tmp = std::string(path) + ".tmp";
    if (!write_tmp(tmp, fill)) return false;
    if (std::rename(tmp.c_str(), path) != 0) {
        unlink(tmp.c_str());
        return false;
    }
    sync_folder();
    return true;
}

namespace {

std::FILE* append_source;     // the file being extended (null: a new file)
std::string_view append_text; // what is added at its end

bool fill_append(std::FILE* f) {
    if (append_source) {
        char buf[8192];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, append_source)) > 0)
            if (std::fwrite(buf, 1, n, f) != n) return false;
        if (std::ferror(append_source)) return false;
    }
    return std::fwrite(append_text.data(), 1, append_text.size(), f) == append_text.size();
}

}  // namespace

// The history files grow season by season outside the saved league. A run that ends without
// saving (a kill, a crash, a failed save) would leave them telling of days the league never
// saved, and the resumed league would play those days again and add their lines once more.
// So before a history file first grows after a save, its length is noted in "tolvar.his";
// a save that puts its set in place drops the note, and a start-up that finds the note cuts
// each file back to its noted length.
namespace {

const char* const HISTORY_NOTE = "tolvar.his";

struct Grown {
    std::string name;
    long length;  // at the last save; -1 when there was no such file
};
std::vector<Grown> grown;  // files noted since the last save

bool fill_note(std::FILE* f) {
    for (const Grown& g : grown) std::fprintf(f, "%ld %s\n", g.length, g.name.c_str());
    return !std::ferror(f);
}

// A name the note may carry: a plain file of this folder.
bool plain_name(const std::string& name) {
    return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos;
}

// Cuts every noted file back to its length at the last save (removes one there was not).
void restore_history() {
    std::FILE* f = std::fopen(HISTORY_NOTE, "r");
    if (!f) return;
    long length;
    char name[256];
    while (std::fscanf(f, "%ld %255s", &length, name) == 2) {
        if (!plain_name(name)) continue;
        struct stat st{};
        if (stat(name, &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (length < 0) {
            unlink(name);
        } else if (length < static_cast<long>(st.st_size)) {
            // on disk before the note goes; a file that cannot be cut stays as it is
            const int fd = open(name, O_WRONLY);
            if (fd < 0) continue;
            if (ftruncate(fd, length) == 0) fsync(fd);
            close(fd);
        }
    }
    std::fclose(f);
    sync_folder();
}

// The save is in place: what the history files hold now is the league's history.
void drop_history_note() {
    unlink(HISTORY_NOTE);
    grown.clear();
}

}  // namespace

// The league's history files. The first note after a save takes them all, so that a season
// writes the note once, not again before each of them first grows.
constexpr const char* HISTORY_FILES[] = {"fame.txt", "champs.txt", "cawards.txt", "pawards.txt", "grads"};

bool note_history_file(const char* path) {
    const bool noted_here = access(HISTORY_NOTE, F_OK) == 0;
    for (const Grown& g : grown)
        if (g.name == path && noted_here) return true;
    if (!noted_here) grown.clear();  // another folder, or the note was dropped
    if (!plain_name(path)) return true;
    const size_t before = grown.size();
    auto note = [](const char* name) {
        for (const Grown& g : grown)
            if (g.name == name) return;
        struct stat st{};
        grown.push_back({name, stat(name, &st) == 0 ? static_cast<long>(st.st_size) : -1});
    };
    note(path);
    for (const char* h : HISTORY_FILES) note(h);
    if (atomic_write(HISTORY_NOTE, fill_note)) return true;
    grown.resize(before);
    return false;
}

bool append_file(const char* path, std::string_view text) {
    if (!note_history_file(path)) return false;
    append_source = std::fopen(path, "rb");
    if (!append_source && errno != ENOENT) return false;  // there, but unreadable
    append_text = text;
    const bool ok = atomic_write(path, fill_append);
    if (append_source) std::fclose(append_source);
    append_source = nullptr;
    append_text = {};
    return ok;
}

bool append_block(const char* path, std::string_view text) {
    if (!note_history_file(path)) return false;
    const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) return false;
    struct stat st{};
    bool ok = fstat(fd, &st) == 0;
    if (ok) {
        Sink s{fd};
        ok = sink_write(&s, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        if (!ok && ftruncate(fd, st.st_size) != 0) ok = false;
    }
    ok = close(fd) == 0 && ok;
    return ok;
}

long league_file_size() {
    long total = 0;
    for (const Block& b : blocks()) total += b.n;
    return total;
}

void set_playbook_writer(bool (*write)(std::FILE* f)) { playbook_writer = write; }

// The gaps are refused too: 19 to 194, and 250 between the two upper ranges.
bool valid_sweek(int s) {
    return (s >= 0 && s <= 18) || (s >= 195 && s <= 249) || (s >= 251 && s <= 255);
}

// The files of one save, in the order they are written and put in place.
namespace {
struct SetFile {
    const char* name;
    bool (*fill)(std::FILE* f);
};
const SetFile SAVE_SET[] = {
    {"usrplays", fill_usrplays},
    {LEAGUE_FILE, write_blocks},
    {"teaminfo.dat", fill_teaminfo},
};
const char* const SET_MARKER = "tolvar.set";
int crash_at = -1;  // tests: the save stops dead after this many steps (-1: never)
int steps_done = 0;

// One step of a save done; false when a test wants the save to stop here as a kill would.
bool step() { return crash_at < 0 || ++steps_done < crash_at; }

bool fill_marker(std::FILE* f) {
    for (const SetFile& s : SAVE_SET) std::fprintf(f, "%s.tmp %s\n", s.name, s.name);
    return !std::ferror(f);
}

// Puts the temporary files named by a complete marker in place, in the marker's order, then
// removes the marker.
void complete_set() {
    for (const SetFile& s : SAVE_SET) {
        const std::string tmp = std::string(s.name) + ".tmp";
        if (access(tmp.c_str(), F_OK) == 0) std::rename(tmp.c_str(), s.name);
    }
    sync_folder();
    drop_history_note();
    unlink(SET_MARKER);
    sync_folder();
}

// The marker as a save writes it, whole: anything else is no marker.
bool marker_complete() {
    std::FILE* f = std::fopen(SET_MARKER, "r");
    if (!f) return false;
    std::string want;
    for (const SetFile& s : SAVE_SET) want += std::string(s.name) + ".tmp " + s.name + "\n";
    char have[256];
    const size_t n = std::fread(have, 1, sizeof have, f);
    std::fclose(f);
    return std::string(have, n) == want;
}
}  // namespace

void save_crash_after(int steps) {
    crash_at = steps;
    steps_done = 0;
}

bool finish_interrupted_save() {
    if (marker_complete()) {
        complete_set();
        return true;
    }
    // No marker: a save stopped before its files were all written; the old set stands, and
    // the history files go back to what they held when it was saved.
    for (const SetFile& s : SAVE_SET) unlink((std::string(s.name) + ".tmp").c_str());
    restore_history();
    unlink(HISTORY_NOTE);
    unlink((std::string(HISTORY_NOTE) + ".tmp").c_str());
    grown.clear();
    unlink(SET_MARKER);
    unlink((std::string(SET_MARKER) + ".tmp").c_str());
    return false;
}

bool save_league() {
    save_begin();
    steps_done = 0;
    // Every file of the set to a temporary file first; one that fails fails the whole save.
    bool ok = true;
    for (const SetFile& s : SAVE_SET) {
        if (!write_tmp(std::string(s.name) + ".tmp", s.fill)) {
            ok = false;
            break;
        }
        if (!step()) {
            save_end();
            return false;
        }
    }
    // The marker says the set is complete: from here on a start-up finishes the renames.
    if (ok) {
        ok = atomic_write(SET_MARKER, fill_marker);
        if (ok && !step()) {
            save_end();
            return false;
        }
    }
    if (!ok) {
        for (const SetFile& s : SAVE_SET) unlink((std::string(s.name) + ".tmp").c_str());
        save_end();
        return false;
    }
    for (const SetFile& s : SAVE_SET) {
        const std::string tmp = std::string(s.name) + ".tmp";
        if (std::rename(tmp.c_str(), s.name) != 0) ok = false;
        if (!step()) {
            save_end();
            return false;
        }
    }
    sync_folder();
    if (ok) {
        drop_history_note();
        unlink(SET_MARKER);
        sync_folder();
    }
    save_end();
    return ok;
}

void savedata() {
    if (save_league()) return;
    con_clear();
    con_print("ERROR WRITING DATA FILE\n");
    note_at_exit("ERROR WRITING DATA FILE\n");  // still there after the screen is left
    endprog();
}

int load_league(std::string& err) {
    std::FILE* f = std::fopen(LEAGUE_FILE, "rb");
    if (!f) return 1;
    struct Closer {
        std::FILE* f;
        ~Closer() { std::fclose(f); }
    } closer{f};

    const long want = league_file_size();
    struct stat st{};
    long have = fstat(fileno(f), &st) == 0 ? static_cast<long>(st.st_size) : -1;
    char msg[256];
    if (have != want) {
        std::snprintf(msg, sizeof msg,
                      "%s does not belong to this league: its size is %ld bytes, the team "
                      "file's counts need %ld. The file was left untouched.",
                      LEAGUE_FILE, have, want);
        err = msg;
        return -1;
    }
    // Peek at the phase counter before anything is read into the tables.
    short head[2];
    if (std::fread(head, sizeof head, 1, f) != 1 || !valid_sweek(head[1])) {
        std::snprintf(msg, sizeof msg,
                      "%s is damaged: its season phase (%d) is not one a season can be in. "
                      "The file was left untouched.",
                      LEAGUE_FILE, head[1]);
        err = msg;
        return -1;
    }
    std::rewind(f);

    // Every block goes into the tables, then the whole is checked; a league that fails is
    // refused and the tables get back what they held before.
    const std::vector<Block> bs = blocks();
    std::vector<char> before(static_cast<size_t>(want));
    char* at = before.data();
    for (const Block& b : bs) {
        std::memcpy(at, b.p, static_cast<size_t>(b.n));
        at += b.n;
    }
    auto restore = [&] {
        const char* from = before.data();
        for (const Block& b : bs) {
            std::memcpy(b.p, from, static_cast<size_t>(b.n));
            from += b.n;
        }
    };
    bool ok = true;
    for (const Block& b : bs)
        if (ok && b.n > 0 && std::fread(b.p, 1, static_cast<size_t>(b.n), f) != static_cast<size_t>(b.n))
            ok = false;
    if (!ok) {
        std::snprintf(msg, sizeof msg, "%s could not be read: %s", LEAGUE_FILE,
                      std::strerror(errno));
        err = msg;
        restore();
        return -1;
    }
    std::string why;
    if (!check_league(why)) {
        err = std::string(LEAGUE_FILE) + " is damaged: " + why + ". The file was left untouched.";
        restore();
        return -1;
    }
    return 0;
}
