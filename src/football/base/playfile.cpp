#include "football/base/playfile.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/codes.h"
#include "base/globals.h"
#include "base/savefile.h"
#include "base/textscan.h"

namespace {

constexpr int OFF_BYTES = 13, DEF_BYTES = 8;
constexpr int OFF_FORM = 4, DEF_FORM = 9;
constexpr int MAXPLAYS = 255;   // a package's play count is one byte
constexpr int NAME_W = 30;      // package names
constexpr int MAXSET = 6;       // backfield sets 0..6
constexpr int MAXHOLE = 4, MAXROUTE = 10, MAXCOVER = 12, MAXATPOS = 10;

char fault_text[160];

const char* fault(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
const char* fault(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(fault_text, sizeof fault_text, fmt, ap);
    va_end(ap);
    return fault_text;
}

// Players of an offensive position (tens digit of a player code: 1 TB, 2 FB, 3 WR, 4 TE) in
// a formation.
int offcount(const byte* f, int tens) {
    switch (tens) {
    case 1: return f[0] == 0 || f[0] == 2 ? 0 : f[0] == 5 ? 2 : 1;
    case 2: return (f[0] + 2) / 4;
    case 3: return 5 - f[2] - (f[0] + 1) / 2;
    case 4: return f[2];
    default: return 0;
    }
}

bool is_qb(int code) { return code == 1 || code == 51; }

bool known_kind(int k) { return (k >= PLAY_RUN && k <= PLAY_OPTION) || (k >= PLAY_PASS && k <= PLAY_SCREEN); }

int disguised(const byte* p, int np, int bytes) {
    int n = 0;
    for (int i = 0; i < np; i++) {
        int k = p[i * bytes + 2] % 50;
        if (k == PLAY_MISDIR || k == PLAY_PLAYACTION) n++;
    }
    return n;
}

const char* offform_fault(const byte* f) {
    if (f[0] > MAXSET) return fault("backfield set %d is above %d", f[0], MAXSET);
    if (f[2] > 2) return fault("%d tight ends (at most 2)", f[2]);
    return nullptr;
}

// Why one offensive play of formation f cannot be run (null when it can).
const char* offplay_fault(const byte* f, const byte* p) {
    int kind = p[2] % 50;
    if (!known_kind(kind)) return fault("play kind %d is unknown", p[2]);
    if (p[1] > 5) return fault("play alteration %d is above 5", p[1]);
    const int required = kind == PLAY_REVERSE ? 2 : 1;
    const bool pass = kind >= PLAY_PASS;
    for (int i = 0; i < 3; i++) {
        int code = p[3 + 2 * i], target = p[4 + 2 * i];
        if (code == 0) {
            if (i < required)
                return fault(pass ? "receiver %d is missing" : "ball carrier %d is missing", i + 1);
            continue;
        }
        int tens = code / 10, units = code % 10;
        if (is_qb(code)) {
            if (pass) return fault("player code %d: the quarterback cannot be a receiver", code);
        } else if (tens < 1 || tens > 4 || units < 1 || units > offcount(f, tens)) {
            return fault("player code %d is not in the formation", code);
        }
        if (!pass && target > MAXHOLE) return fault("hole %d is above %d", target, MAXHOLE);
        if (pass && target > MAXROUTE) return fault("route %d is above %d", target, MAXROUTE);
    }
    return nullptr;
}

const char* defform_fault(const byte* f) {
    int sum = 0;
    for (int i = 0; i < 6; i++) {
        if (f[i] > MAXATPOS) return fault("%d players at one position (at most %d)", f[i], MAXATPOS);
        sum += f[i];
    }
    if (sum != 11) return fault("the position counts add up to %d, not 11", sum);
    return nullptr;
}

// A defender code names a position (tens 1..6: SF, CB, ILB, OLB, DT, DE) and a place in it
// (units, 0 = any of them); codes below 10 name nobody.
const char* defplay_fault(const byte* f, const byte* p) {
    if (p[0] > MAXCOVER) return fault("coverage %d is above %d", p[0], MAXCOVER);
    for (int i = 2; i <= 5; i++) {
        int code = p[i];
        if (code < 10) continue;
        int tens = code / 10, units = code % 10;
        if (tens > 6) return fault("defender code %d names no position", code);
        if (f[tens - 1] == 0 || units > f[tens - 1])
            return fault("defender code %d is not in the front", code);
    }
    return nullptr;
}

// Package and play faults of one package; *play = the faulty play (-1: the package itself).
const char* pkg_fault(bool off, const byte* f, int np, const byte* p, int* play) {
    const int bytes = off ? OFF_BYTES : DEF_BYTES;
    *play = -1;
    if (const char* why = off ? offform_fault(f) : defform_fault(f)) return why;
    if (off && np + disguised(p, np, bytes) > MAXPLAYS)
        return fault("%d plays, %d with the disguised plays offered plain too (at most %d)", np,
                     np + disguised(p, np, bytes), MAXPLAYS);
    for (int i = 0; i < np; i++) {
        const char* why = off ? offplay_fault(f, p + i * bytes) : defplay_fault(f, p + i * bytes);
        if (why) {
            *play = i;
            return why;
        }
    }
    return nullptr;
}

// A package as it stands in the file, before it is checked.
struct RawPkg {
    long np = 0;
    long f[DEF_FORM] = {};
    std::string name;
    std::vector<long> nums;       // the plays' numbers, in order
    std::vector<int> play_line;   // the line each play starts on
    int line = 0;                 // the line of the play count
};

// Reads one package of nf formation numbers and plays of nb numbers. Scan::end: the file
// ended before or inside it; Scan::bad: something other than a number; line/why say where.
Scan read_raw(TextScan& ts, int nf, int nb, RawPkg& r, int& line, std::string& why) {
    r = RawPkg{};
    Scan s = ts.number(r.np);
    line = ts.line;
    r.line = line;
    if (s != Scan::ok) {
        why = "a play count was expected";
        return s;
    }
    for (int i = 0; i < nf; i++) {
        s = ts.number(r.f[i], i < nf - 1);  // the name may follow the last one directly
        line = ts.line;
        if (s != Scan::ok) {
            why = "the formation numbers are incomplete";
            return s == Scan::end ? Scan::end : Scan::bad;
        }
    }
    ts.rest(r.name);
    trim_left(r.name);
    trim_right(r.name);
    if (r.name.size() > NAME_W) r.name.resize(NAME_W);
    for (long k = 0; k < r.np; k++) {
        for (int b = 0; b < nb; b++) {
            long v;
            s = ts.number(v);
            line = ts.line;
            if (b == 0) r.play_line.push_back(line);
            if (s != Scan::ok) {
                why = "play " + std::to_string(k + 1) + " is incomplete";
                return s == Scan::end ? Scan::end : Scan::bad;
            }
            r.nums.push_back(v);
        }
    }
    return Scan::ok;
}

// Range of every number and the meaning of the whole package. On a fault, line/why say where.
bool check_raw(bool off, const RawPkg& r, int minplays, byte* f, std::vector<byte>& plays,
               int& line, std::string& why) {
    const int nf = off ? OFF_FORM : DEF_FORM, nb = off ? OFF_BYTES : DEF_BYTES;
    line = r.line;
    if (r.np < minplays || r.np > MAXPLAYS) {
        why = "play count " + std::to_string(r.np) + " is outside " + std::to_string(minplays) +
              ".." + std::to_string(MAXPLAYS);
        return false;
    }
    for (int i = 0; i < nf; i++) {
        if (r.f[i] < 0 || r.f[i] > 255) {
            why = "formation number " + std::to_string(r.f[i]) + " is outside 0..255";
            return false;
        }
        f[i] = static_cast<byte>(r.f[i]);
    }
    plays.assign(r.nums.size(), 0);
    for (std::size_t i = 0; i < r.nums.size(); i++) {
        if (r.nums[i] < 0 || r.nums[i] > 255) {
            line = r.play_line[i / nb];
            why = "play " + std::to_string(i / nb + 1) + ": number " + std::to_string(r.nums[i]) +
                  " is outside 0..255";
            return false;
        }
        plays[i] = static_cast<byte>(r.nums[i]);
    }
    if (r.np == 0) return true;  // an unused entry: its formation is never played
    int bad;
    const char* w = pkg_fault(off, f, static_cast<int>(r.np), plays.data(), &bad);
    if (!w) return true;
    if (bad >= 0) {
        line = r.play_line[bad];
        why = "play " + std::to_string(bad + 1) + ": " + w;
    } else {
        why = w;
    }
    return false;
}

template <typename Pkg>
void clear_pkg(Pkg& k) {
    std::memset(k.n, 0, sizeof k.n);
    std::memset(k.f, 0, sizeof k.f);
    k.np = 0;
    k.p = nullptr;
}

template <typename Pkg>
void fill_pkg(Pkg& k, const RawPkg& r, const byte* f, const std::vector<byte>& plays) {
    clear_pkg(k);
    std::memcpy(k.n, r.name.data(), r.name.size());
    std::memcpy(k.f, f, sizeof k.f);
    k.np = static_cast<byte>(r.np);
    if (k.np == 0) return;
    k.p = static_cast<decltype(k.p)>(std::calloc(k.np, sizeof *k.p));
    cinit(k.p);
    std::memcpy(k.p, plays.data(), plays.size());
}

void note_line(FileNote note, const std::string& text) {
    if (note) note((text + "\n").c_str());
}

// A package name is written right after the formation numbers; one that would read as part
// of the last number (a digit or sign first) gets a blank in between.
void put_name(std::FILE* f, const char* n) {
    if ((n[0] >= '0' && n[0] <= '9') || n[0] == '-' || n[0] == '+') std::fputc(' ', f);
    std::fwrite(n, 1, strnlen(n, 30), f);
    std::fputc('\n', f);
}

// Numbers v[0..n-1] as "%4d" columns.
template <typename T>
void put_columns(std::FILE* f, const T* v, int n) {
    constexpr int CHUNK = 32;
    char buf[CHUNK * 11];
    for (int from = 0; from < n; from += CHUNK) {
        char* e = buf;
        for (int j = from; j < n && j < from + CHUNK; j++) e = put_int(e, v[j], 4);
        std::fwrite(buf, 1, static_cast<size_t>(e - buf), f);
    }
}

// Packages 0..n-1 of list as play-file text: the play count, the formation numbers and the
// name on one line, then one line of numbers per play.
template <typename Pkg>
void put_pkgs(std::FILE* f, const Pkg* list, int n, int forms, int bytes) {
    for (int i = 0; i < n; i++) {
        const Pkg& k = list[i];
        const int np = k.p ? k.np : 0;
        char count[12];
        char* e = put_int(count, np);
        *e++ = '\n';
        std::fwrite(count, 1, static_cast<size_t>(e - count), f);
        put_columns(f, k.f, forms);
        put_name(f, k.n);
        for (int p = 0; p < np; p++) {
            put_columns(f, k.p[p], bytes);
            std::fputc('\n', f);
        }
    }
}

// What is wrong with a package in the tables (off: an offensive one), or nullptr.
template <typename Pkg>
const char* stored_fault(bool off, const Pkg& k) {
    if (k.np > 0 && !k.p) return "the plays are missing";
    int bad;
    const char* why = pkg_fault(off, k.f, k.np, k.np ? k.p[0] : nullptr, &bad);
    if (!why || bad < 0) return why;
    std::string s = "play " + std::to_string(bad + 1) + ": " + why;
    std::snprintf(fault_text, sizeof fault_text, "%s", s.c_str());
    return fault_text;
}

}  // namespace

const char* offpkg_fault(const pkgtype& k) { return stored_fault(true, k); }

const char* defpkg_fault(const dpkgtype& k) { return stored_fault(false, k); }

bool read_playfile(const char* path, std::string& err) {
    TextScan ts;
    if (!ts.open(path)) {
        err = "plays not found.";
        return false;
    }
    if (!ts.plain_text(err)) return false;
    struct Staged {
        RawPkg raw;
        byte f[DEF_FORM];
        std::vector<byte> plays;
    };
    Staged off[OFF_BUILTIN], def[DEF_BUILTIN];
    for (int side = 0; side < 2; side++) {
        const bool o = side == 0;
        const int count = o ? OFF_BUILTIN : DEF_BUILTIN;
        for (int i = 0; i < count; i++) {
            Staged& st = o ? off[i] : def[i];
            int line;
            std::string why;
            const char* what = o ? "offensive" : "defensive";
            Scan s = read_raw(ts, o ? OFF_FORM : DEF_FORM, o ? OFF_BYTES : DEF_BYTES, st.raw, line,
                              why);
            if (s != Scan::ok) {
                if (s == Scan::end) why = "the file ends inside or before the package";
                err = ts.path + ", line " + std::to_string(line) + ": " + what + " package " +
                      std::to_string(i) + ": " + why;
                return false;
            }
            // The special calls name plays of these packages: the fake kick and desperation
            // pass play 4 of package 2, the kneel-down play 2 of package 5.
            int minplays = o && i == 2 ? 5 : o && i == 5 ? 3 : 1;
            if (!check_raw(o, st.raw, minplays, st.f, st.plays, line, why)) {
                err = ts.path + ", line " + std::to_string(line) + ": " + what + " package " +
                      std::to_string(i) + " (" + st.raw.name + "): " + why;
                return false;
            }
        }
    }
    const int base = TEAM_PKGS * NTEAMS;
    for (int i = 0; i < OFF_BUILTIN; i++) fill_pkg(pkglist[base + i], off[i].raw, off[i].f, off[i].plays);
    for (int i = 0; i < DEF_BUILTIN; i++) fill_pkg(dpkglist[base + i], def[i].raw, def[i].f, def[i].plays);
    return true;
}

bool read_plays(std::string& err) {
    static const char* const paths[] = {"plays", "../plays", "../../plays"};
    for (const char* p : paths) {
        if (std::FILE* f = std::fopen(p, "r")) {
            std::fclose(f);
            return read_playfile(p, err);
        }
    }
    err = "plays not found.";
    return false;
}

int read_usrplayfile(const char* path, FileNote note) {
    const int n = TEAM_PKGS * NTEAMS;
    for (int i = 0; i < n; i++) {
        clear_pkg(pkglist[i]);
        clear_pkg(dpkglist[i]);
    }
    TextScan ts;
    if (!ts.open(path)) return 0;
    int faults = 0;
    // Text with a control character is damaged from that line on: it is read up to there.
    int code;
    if (const int bad = ts.control_line(code)) {
        note_line(note, ts.path + ", line " + std::to_string(bad) + ": a control character (code " +
                            std::to_string(code) + ") has no place in a text file; the rest of "
                            "the file is not read");
        faults++;
        std::size_t cut = 0;
        for (int ln = 1; ln < bad; ln++) cut = ts.text.find('\n', cut) + 1;
        ts.text.resize(cut);
    }
    for (int side = 0; side < 2; side++) {
        const bool o = side == 0;
        for (int i = 0; i < n; i++) {
            RawPkg raw;
            int line;
            std::string why;
            Scan s = read_raw(ts, o ? OFF_FORM : DEF_FORM, o ? OFF_BYTES : DEF_BYTES, raw, line,
                              why);
            if (s != Scan::ok) {
                if (s == Scan::end) why = "the file ends early";
                note_line(note, ts.path + ", line " + std::to_string(line) + ": " + why +
                                    "; the " + (o ? "offensive" : "defensive") +
                                    " packages from team " + std::to_string(i / TEAM_PKGS) +
                                    " on are left empty");
                return faults + 1;
            }
            byte f[DEF_FORM];
            std::vector<byte> plays;
            if (!check_raw(o, raw, 0, f, plays, line, why)) {
                note_line(note, ts.path + ", line " + std::to_string(line) + ": team " +
                                    std::to_string(i / TEAM_PKGS) + ", " +
                                    (o ? "offensive" : "defensive") + " package " +
                                    std::to_string(i % TEAM_PKGS) + " left out: " + why);
                faults++;
                continue;
            }
            if (o)
                fill_pkg(pkglist[i], raw, f, plays);
            else
                fill_pkg(dpkglist[i], raw, f, plays);
        }
    }
    if (!ts.at_end()) {
        int ln = ts.line;  // the line of the first left-over text
        for (std::size_t p = ts.pos; p < ts.text.size() && ts.text.find_first_of(" \t\r\n", p) == p; p++)
            if (ts.text[p] == '\n') ln++;
        note_line(note, ts.path + ", line " + std::to_string(ln) +
                            ": text after the last package is not read");
        faults++;
    }
    return faults;
}

// A copy of a damaged file beside it ("usrplays.damaged", "usrplays.damaged2", ...), so
// that the next save, which writes what could be read, does not lose the rest; no second
// copy of the same text. The name of the copy, or "" when none could be made.
static std::string keep_damaged(const char* path) {
    TextScan src;
    if (!src.open(path)) return "";
    for (int k = 1; k < 100; k++) {
        const std::string name = std::string(path) + ".damaged" + (k > 1 ? std::to_string(k) : "");
        TextScan old;
        if (old.open(name.c_str())) {
            if (old.text == src.text) return name;
            continue;
        }
        std::FILE* f = std::fopen(name.c_str(), "wb");
        if (!f) return "";
        const bool ok = std::fwrite(src.text.data(), 1, src.text.size(), f) == src.text.size();
        if (std::fclose(f) != 0 || !ok) {
            std::remove(name.c_str());
            return "";
        }
        return name;
    }
    return "";
}

int read_usrplays(FileNote note) {
    const int faults = read_usrplayfile("usrplays", note);
    if (faults > 0) {
        const std::string kept = keep_damaged("usrplays");
        note_line(note, kept.empty() ? std::string("usrplays could not be copied aside; the next save "
                                                   "writes only the packages read")
                                     : "The damaged usrplays was kept as " + kept + ".");
    }
    return faults;
}

bool write_usrplays(std::FILE* f) {
    const int n = TEAM_PKGS * NTEAMS;
    put_pkgs(f, pkglist, n, OFF_FORM, OFF_BYTES);
    put_pkgs(f, dpkglist, n, DEF_FORM, DEF_BYTES);
    return !std::ferror(f);
}

namespace {
// The league's save writes "usrplays" through this module: the save itself knows no plays.
[[maybe_unused]] const bool usrplays_writer = (set_playbook_writer(write_usrplays), true);
}  // namespace
