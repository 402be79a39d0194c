/*
 * Runs the console's menus: a one-row menu, scrolling lists, and prompts for a number or a name. A
 * list type is an entry in kinds, whose functions produce the item numbers, the text of a row and,
 * where set, a header, a detail screen and the returned value. menu2 draws the frame, builds the
 * items, then loops on getevent, which turns raw keys into the codes the menus switch on. While it
 * runs, current points at its list so that outline and outscreen can serve it; a nested menu2 call
 * puts the previous list back on return.
 */
#include "base/menus.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/codes.h"
#include "base/console.h"
#include "base/globals.h"

namespace {

constexpr int WINDOW = 16;      // entries in the list window (rows 4..19)
constexpr int FIRST_ROW = 4;

// Indexed by list type. A type without a build function gives an empty list, and one without a
// text function gives blank rows.
ListKind kinds[NLISTTYPES];
int filter_mode = 0;            // recruit filter of list type 7
void (*team_stats_screen)(int) = nullptr;

const char* const SEPARATOR =
    "-------------------------------------------------------------------------------";

bool is_team_list(int tp) {
    return tp == LT_USER_TEAMS || tp == LT_USER_TEAMS_9 || tp == LT_USER_TEAMS_17 || tp == LT_CPU_TEAMS ||
           tp == LT_CPU_TEAMS_32;
}
bool is_player_list(int tp) {
    return tp == LT_ROSTER || tp == LT_AVAIL || tp == LT_OTHER_PLAYERS || tp == LT_PLAYERS;
}
bool is_recruit_list(int tp) { return tp == LT_RECRUIT_PICKS || tp == LT_RECRUITS; }

void blanks(int n) { con_printf("%*s", n, ""); }

// One menu2 call's list: the entries after the extra ones, and their count.
struct List {
    // f counts the extra entries before the items, e the items and g both together, so valid entry
    // numbers run from 1 to g.
    int tp, t, f;
    std::vector<int> items;
    int e() const { return static_cast<int>(items.size()); }
    int g() const { return f + e(); }
};

// With 100 teams and 2000 recruits the second term is the largest: 66 * 100 + 10 = 6610 items.
int list_capacity() {
    // The longest list: every player of every other team, or every package, or every recruit.
    return std::max({55 * NTEAMS + 10, 66 * NTEAMS + 10, CLEN + 10, 1000 + 10});
}

void build(List& l) {
    l.items.clear();
    const ListKind& k = kinds[l.tp];
    if (!k.build) return;
    l.items.resize(static_cast<size_t>(list_capacity()));
    int e = k.build(l.t, l.items.data(), static_cast<int>(l.items.size()));
    // The buffer had to be full size while the builder wrote into it; now it is cut to the
    // returned count, clamped in case that count is negative or too large.
    l.items.resize(static_cast<size_t>(std::clamp(e, 0, static_cast<int>(l.items.size()))));
}

// Text of entry i (1-based) of the list.
std::string entry_text(const List& l, int i) {
    // The extra entries come first: with f = 2, entry 3 is items[0].
    if (i <= l.f) return i == 1 ? "Done" : "Cancel";
    char line[256] = "";
    const ListKind& k = kinds[l.tp];
    if (k.text) k.text(l.items[static_cast<size_t>(i - l.f - 1)], l.t, line, sizeof line);
    return line;
}

void draw_entry(const List& l, int i, int row) {
    con_move(row, 0);
    std::string s = entry_text(l, i);
    // Cutting and padding to 79 columns wipes a longer text left on the row and keeps the line
    // from wrapping on an 80-column screen.
    if (s.size() > 79) s.resize(79);
    con_printf("%-79s\n", s.c_str());
}

void draw_window(const List& l, int top) {
    con_move(3, 0);
    if (top >= 2)
        con_print("Scroll up\n");
    else
        con_print("         \n");
    for (int r = 0; r < WINDOW; r++) {
        int i = top + r;
        if (i <= l.g()) {
            draw_entry(l, i, FIRST_ROW + r);
        } else {
            con_move(FIRST_ROW + r, 0);
            blanks(79);
        }
    }
    con_move(20, 0);
    // Entry top + 15 is the last one visible. With 40 entries and top at 25 that is entry 40, so
    // the hint is blanked.
    if (top + 15 < l.g())
        con_print("Scroll down");
    else
        blanks(11);
}

// ---- list types whose data exists in the league core ----

void copy_text(char* line, int cap, const char* s) {
    // strncpy leaves a text of cap - 1 or more characters without an end, so the last byte is set
    // by hand.
    std::strncpy(line, s, static_cast<size_t>(cap - 1));
    line[cap - 1] = '\0';
}

// Entries first, first+1, ... of a counted range.
int count_items(int n, int* items, int cap, int first = 0) {
    int e = std::min(n, cap);
    for (int i = 0; i < e; i++) items[i] = first + i;
    return e;
}

int build_all_teams(int, int* items, int cap) { return count_items(NTEAMS, items, cap); }

// The items come out in rising team index, which the conference search in menu2 depends on.
int build_user_teams(int, int* items, int cap) {
    int e = 0;
    for (int i = 0; i < NTEAMS && e < cap; i++)
        if (GM[i] > 0) items[e++] = i;
    return e;
}

int build_computer_teams(int, int* items, int cap) {
    int e = 0;
    for (int i = 0; i < NTEAMS && e < cap; i++)
        if (GM[i] == 0) items[e++] = i;
    return e;
}

void team_text(int item, int, char* line, int cap) { copy_text(line, cap, TEAMS[item].name); }
// Gives the number the full team list would give for the same team, whatever its row here. With
// one extra entry, team 7 makes menu2 return 1 + 8 = 9 from either list.
int item_plus_one(int item) { return item + 1; }

int build_positions(int, int* items, int cap) { return count_items(16, items, cap); }

void position_text(int item, int, char* line, int cap) { copy_text(line, cap, POSNAME[item]); }

int build_divisions(int, int* items, int cap) { return count_items(NDIVS, items, cap); }

void division_text(int item, int, char* line, int cap) {
    copy_text(line, cap, division(item).name);
}

int build_bowls(int, int* items, int cap) { return count_items(NBOWLS, items, cap); }

void bowl_text(int item, int, char* line, int cap) { copy_text(line, cap, bn[item]); }

int build_days(int, int* items, int cap) { return count_items(18, items, cap, 1); }

// Schedule line of team t for game day b.
void schedule_text(int b, int t, char* line, int cap) {
    // On day 5, a score code of 23 for t and 16 for an opponent playing at home gives: Regular
    // season game 5: 21, at Name 14. Days 15 to 17 are the bowl days.
    std::string s;
    char buf[96];
    if (b < 1)
        std::snprintf(buf, sizeof buf, "Preseason game %d: ", b);
    else if (b <= 13)
        std::snprintf(buf, sizeof buf, "Regular season game %d: ", b);
    else if (b == 14)
        std::snprintf(buf, sizeof buf, "Conference championship game: ");
    else if (b == 18)
        std::snprintf(buf, sizeof buf, "Championship games: ");
    else
        std::snprintf(buf, sizeof buf, "Bowl games: ");
    s = buf;
    int o = SCH[t][b];
    if (o < 0) {
        s += "No game scheduled.";
    } else {
        bool played = SCR[t][b] > 1;
        if (played) {
            std::snprintf(buf, sizeof buf, "%d, ", SCR[t][b] - 2);
            s += buf;
        }
        // Only league teams have schedule rows, so HOME and SCR are read for o only when this is
        // true.
        bool league = o < NTEAMS;
        if (league && HOME[o][b] == 1) s += "at ";
        s += TEAMS[o].name;
        if (played && league) {
            std::snprintf(buf, sizeof buf, " %d", SCR[o][b] - 2);
            s += buf;
        }
        // Neutral means that neither side has the home mark. For an opponent outside the league,
        // t's own mark alone decides.
        if (HOME[t][b] != 1 && (!league || HOME[o][b] != 1)) s += " at neutral";
        if (SCR[t][b] == 1) s += ", forfeit win";
        if (league && SCR[o][b] == 1) s += ", forfeit loss";
        if (t < NTEAMS && EXH[t][b] != 0) s += "(exhibition)";
    }
    copy_text(line, cap, s.c_str());
}

// Must take effect only once: a second pass would put the core functions back over kinds installed
// through set_list_kind.
void register_core_kinds() {
    static bool done = false;
    if (done) return;
    done = true;
    kinds[LT_SCHEDULE] = {build_days, schedule_text, nullptr, nullptr, nullptr};
    kinds[LT_TEAMS] = {build_all_teams, team_text, nullptr, nullptr, nullptr};
    kinds[LT_POSITIONS] = {build_positions, position_text, nullptr, nullptr, nullptr};
    for (int tp : {LT_USER_TEAMS, LT_USER_TEAMS_9, LT_USER_TEAMS_17})
        kinds[tp] = {build_user_teams, team_text, item_plus_one, nullptr, nullptr};
    for (int tp : {LT_CPU_TEAMS, LT_CPU_TEAMS_32})
        kinds[tp] = {build_computer_teams, team_text, item_plus_one, nullptr, nullptr};
    kinds[LT_DIVISIONS] = {build_divisions, division_text, nullptr, nullptr, nullptr};
    kinds[LT_BOWLS] = {build_bowls, bowl_text, nullptr, nullptr, nullptr};
}

}  // namespace

void set_list_kind(int tp, const ListKind& kind) {
    // Registering the core types first keeps a later menu2 call from overwriting the kind set
    // here.
    register_core_kinds();
    if (tp >= 0 && tp < NLISTTYPES) kinds[tp] = kind;
}

int recruit_filter_mode() { return filter_mode; }

void set_team_stats_screen(void (*show)(int t)) { team_stats_screen = show; }

// Waits for a key and returns a K_ code, a letter in upper case or the raw character. The refresh
// comes first so that the user sees what was drawn before the wait.
int getevent() {
    for (;;) {
        con_refresh();
        int k = con_getkey();
        if (k >= 'a' && k <= 'z') return k - 'a' + 'A';
        switch (k) {
            case 10: return K_ENTER;
            case RK_DOWN: return K_DOWN;
            case RK_UP: return K_UP;
            case RK_LEFT: return K_LEFT;
            case RK_RIGHT: return K_RIGHT;
            case RK_HOME: case RK_A1: return K_HOME;
            case RK_END: case RK_C1: return K_END;
            case RK_PPAGE: case RK_A3: return K_PGUP;
            case RK_NPAGE: case RK_C3: return K_PGDN;
            default: break;
        }
        // Esc opens a sequence whose other bytes are read here: Esc O and a letter, or Esc [ with
        // a digit and a terminator. Esc [ 5 ~ becomes K_PGUP.
        if (k != 27) return k;
        int c = con_getkey();
        if (c == 'O') {
            int d = con_getkey();
            switch (d) {
                case 'A': case 'x': return K_UP;
                case 'B': case 'r': return K_DOWN;
                case 'C': case 'v': return K_RIGHT;
                case 'D': case 't': return K_LEFT;
                case 'H': case 'w': return K_HOME;
                case 'F': case 'q': return K_END;
                case 'y': return K_PGUP;
                case 's': return K_PGDN;
                default: return d;
            }
        }
        if (c == '[') {
            int d = con_getkey();
            // Left unread, it would come back as a key of its own on the next call.
            con_getkey();  // the sequence terminator
            switch (d) {
                case '1': return K_HOME;
                case '4': return K_END;
                case '5': return K_PGUP;
                case '6': return K_PGDN;
                default: return d;
            }
        }
        // Esc and an unknown follower are both swallowed.
    }
}

void PAUSE() {
    con_print("Press any key");
    getevent();
}

// Returns the 1-based number of the chosen item; n must be at least 1. Two to nine items stand
// side by side; with any other count only the highlighted one is shown, at column i * w.
int menu(int n, const char* const items[]) {
    // Each width is one less than 80 / n, which leaves a gap between items: three items have
    // columns of 26 and texts of 25.
    static const int widths[10] = {0, 0, 39, 25, 19, 15, 12, 10, 9, 7};
    const int w = 80 / n;
    const bool all_shown = n >= 2 && n <= 9;
    const int fw = all_shown ? widths[n] : 0;
    auto draw = [&](int i, bool bold) {
        con_move(22, i * w);
        con_bold(bold);
        if (all_shown)
            con_printf("%-*.*s", fw, fw, items[i]);
        else if (bold)
            con_printf("%.*s", 79 - i * w, items[i]);
        else  // only the highlighted item of a long menu is on the row
            blanks(std::min<int>(static_cast<int>(std::strlen(items[i])), 79 - i * w));
        con_bold(false);
    };
    con_bold(false);
    con_move(22, 0);
    blanks(78);
    if (all_shown)
        for (int i = 0; i < n; i++) draw(i, false);
    int c = 0;
    for (;;) {
        draw(c, true);
        con_move(22, c * w);
        int k = getevent();
        // The highlight goes before c changes. In a long menu this erases the old item, which the
        // next one might not cover.
        draw(c, false);
        int chosen = -1;
        // A digit chooses at once, without Enter: 3 is index 2 and returns 3. Left from the first
        // of four items wraps to (0 + 3) % 4 = 3.
        if (k == K_ENTER)
            chosen = c;
        else if (k >= '1' && k <= '9' && k - '1' < n)
            chosen = k - '1';
        else if (k == 9 || k == K_RIGHT)
            c = (c + 1) % n;
        else if (k == K_LEFT)
            c = (c + n - 1) % n;
        if (chosen >= 0) {
            con_bold(false);
            con_move(22, 0);
            blanks(79);
            return chosen + 1;
        }
    }
}

// Lays out the fixed rows: title on 0, column header on 1, separators on 2 and 21, key hints on
// 22. Rows 3 to 20 are filled by draw_window.
void initscrn(int tp, int t, const char* txt) {
    (void)t;
    con_clear();
    con_bold(true);
    con_printf("%s\n", txt);
    register_core_kinds();
    // Each branch has to end exactly one line, or the separator would not land on row 2.
    if (tp == LT_COACHES) {
        con_print("Name                         Team             Rtg CRtg\n");
    } else if (tp >= 0 && tp < NLISTTYPES && kinds[tp].header) {
        if (tp == LT_OTHER_PLAYERS) con_print("Team ");
        con_printf("%s%s\n", kinds[tp].header(), is_recruit_list(tp) ? " Rg" : "");
    } else if (tp == LT_SCHEDULE) {
        con_print("Press enter to return\n");
    } else {
        con_print("\n");
    }
    con_printf("%s\n", SEPARATOR);
    con_move(21, 0);
    con_printf("%s\n", SEPARATOR);
    con_move(22, 0);
    con_bold(false);
    if (tp == LT_TEAMS || is_team_list(tp)) con_print("S: search by conference");
    if (tp == LT_ROSTER || tp == LT_AVAIL || tp == LT_OTHER_PLAYERS || tp == LT_RECRUITS)
        con_print("H-history, M-View mode");
    if (tp == LT_RECRUIT_PICKS) con_print("H-history");
    if ((tp == LT_ROSTER || tp == LT_AVAIL || tp == LT_OTHER_PLAYERS || is_recruit_list(tp)) && t >= 0)
        con_print(", R: view team roster");
    if (is_recruit_list(tp)) con_print(", S: search by pos");
}

namespace {
// The list being shown by the innermost menu2 call, for outline and outscreen.
List* current = nullptr;
}

// Shows the detail screen of entry i; entries up to dn have none. The list type and team come from
// current, so tp and t have no effect, and nothing happens while no menu2 is running.
void outscreen(int i, int tp, int t, int dn) {
    if (!current || i <= dn) return;
    (void)tp;
    (void)t;
    const List& l = *current;
    if (i <= l.f || i > l.g()) return;
    const ListKind& k = kinds[l.tp];
    if (k.detail) k.detail(l.items[static_cast<size_t>(i - l.f - 1)], l.t);
}

// y is a 1-based screen row, and 0 asks for the detail screen instead. With go zero the entry is
// drawn on the cursor's row. i must lie in 1 to g, as draw_entry does not test it.
void outline(int y, int i, int tp, int t, int dn, int go) {
    if (y == 0) {
        outscreen(i, tp, t, dn);
        return;
    }
    if (!current) return;
    if (go) con_move(y - 1, 0);
    int cy, cx;
    con_getyx(cy, cx);
    draw_entry(*current, i, cy);
}

// Returns 0 when there is nothing to list, otherwise the chosen entry. ii and mm, when given,
// carry the top entry and the selected entry in and out, so a later call can reopen the list at
// the same place. dn is the number of extra entries, with 3 treated as 2.
int menu2(int tp, int t, const char* txt, int dn, int* ii, int* mm) {
    register_core_kinds();
    List l{tp, t, dn == 3 ? 2 : dn, {}};
    List* outer = current;
    current = &l;
    // The destructor runs on each return below, so the outer list is current again even when this
    // one was empty.
    struct Restore {
        List*& cur;
        List* prev;
        ~Restore() { cur = prev; }
    } restore{current, outer};

    initscrn(tp, t, txt);
    build(l);
    if (l.g() == 0) return 0;

    int sel = std::clamp(mm ? *mm : 1, 1, l.g());
    int top = ii ? *ii : 1;
    // Keeps the last page full: with 40 entries a remembered top of 30 would show only 11, so it
    // becomes 25. A short list gives a value below 1, which the next line raises.
    if (l.g() - top + 1 < WINDOW) top = l.g() - 15;
    top = std::max(top, 1);
    int drawn_top = -1;

    for (;;) {
        if (top != drawn_top) {
            draw_window(l, top);
            drawn_top = top;
        }
        int row = FIRST_ROW + sel - top;
        con_bold(true);
        draw_entry(l, sel, row);
        con_bold(false);
        con_move(row, 0);
        int k = getevent();
        draw_entry(l, sel, row);
        bool redraw = false;
        if (k == K_ENTER) break;
        switch (k) {
            case '8': case K_UP:
                if (--sel < top) top--;
                break;
            case '2': case K_DOWN:
                if (++sel > top + 15) top++;
                break;
            // Selection and window move together, so the cursor keeps its row; overruns are
            // clamped after the switch.
            case '9': case K_PGUP: sel -= 16; top -= 16; break;
            case '3': case K_PGDN: sel += 16; top += 16; break;
            case '7': case K_HOME: sel = 1; top = 1; break;
            case '1': case K_END: sel = l.g(); top = l.g() - 15; break;
            case 'H':
                outscreen(sel, tp, t, l.f);
                redraw = true;
                break;
            case 'M':
                if (is_player_list(tp)) {
                    MODE = static_cast<short>(MODE % 4 + 1);
                    redraw = true;
                } else if (tp == LT_RECRUITS) {
                    // Saved before build replaces the items, so that the selection can follow the
                    // same recruit to its new row. -1 stands for an extra entry.
                    int item = sel > l.f ? l.items[static_cast<size_t>(sel - l.f - 1)] : -1;
                    filter_mode = (filter_mode + 1) % 3;
                    build(l);
                    if (item >= 0) {
                        auto it = std::find(l.items.begin(), l.items.end(), item);
                        if (it != l.items.end()) sel = l.f + 1 + static_cast<int>(it - l.items.begin());
                    }
                    redraw = true;
                }
                break;
            case 'S':
                if (tp == LT_TEAMS || is_team_list(tp)) {
                    int d = menu2(LT_DIVISIONS, -1, "Select conference", 0, nullptr, nullptr);
                    if (d >= 1) {
                        int first = division(d - 1).f;
                        // In the full list the row follows from the index: one extra entry and a
                        // first team of 12 give 1 + 12 + 1 = 14. A partial list is searched for
                        // the first team at or after that index; if there is none, sel becomes g +
                        // 1 and is clamped to the last entry below.
                        if (tp == LT_TEAMS) {
                            sel = l.f + first + 1;
                        } else {
                            auto it = std::find_if(l.items.begin(), l.items.end(),
                                                   [&](int x) { return x >= first; });
                            sel = l.f + 1 + static_cast<int>(it - l.items.begin());
                        }
                        top = sel;
                    }
                    // The nested menu has drawn over the screen, whether or not something was
                    // chosen.
                    redraw = true;
                } else if (is_recruit_list(tp)) {
                    int p = menu2(LT_POSITIONS, -1, "Select position to view", 0, nullptr, nullptr);
                    if (p >= 1) {
                        // The items are places in DRAFTA, and p - 1 is the position code. Taking
                        // the first code at or above it relies on a list ordered by position.
                        auto it = std::find_if(l.items.begin(), l.items.end(), [&](int x) {
                            return CPLAYERS[DRAFTA[x]].pos >= p - 1;
                        });
                        sel = l.f + 1 + static_cast<int>(it - l.items.begin());
                        top = sel;
                    }
                    redraw = true;
                }
                break;
            case 'R':
                if ((tp == LT_ROSTER || tp == LT_AVAIL || tp == LT_OTHER_PLAYERS || is_recruit_list(tp)) &&
                    t >= 0) {
                    if (team_stats_screen) team_stats_screen(t);
                    redraw = true;
                }
                break;
            default: break;
        }
        // The order matters: a list of 10 entries first gives -5, which the next line turns into
        // 1.
        if (top + 15 > l.g()) top = l.g() - 15;
        if (top < 1) top = 1;
        sel = std::clamp(sel, 1, l.g());
        if (redraw) {
            initscrn(tp, t, txt);
            // initscrn cleared the screen, so the window must be drawn again even if top did not
            // change.
            drawn_top = -1;
        }
    }
    if (ii) *ii = top;
    // mm receives the row, not the returned value, which the kind's result function may have
    // mapped to another number.
    if (mm) *mm = sel;
    if (sel > l.f && kinds[tp].result) return l.f + kinds[tp].result(l.items[static_cast<size_t>(sel - l.f - 1)]);
    return sel;
}

// Returns 0 for empty input, for more than four characters and for any character that is not a
// digit, so a typed 0 looks the same as refused input. The largest result is 9999.
int enterint() {
    char buf[41] = "";
    int n = 0;
    con_move(22, 0);
    for (;;) {
        int k = con_getkey();
        if (k == 10 || k == 13) break;
        if (k == 127 || k == 8 || k == RK_LEFT || k == RK_BACKSPACE) {
            if (n > 0) buf[--n] = '\0';
            con_move(22, 0);
            con_printf("%s ", buf);
            con_move(22, n);
        } else if (k >= 32 && k < 127 && n < 40) {
            buf[n++] = static_cast<char>(k);
            buf[n] = '\0';
            con_printf("%c", k);
        }
        con_refresh();
    }
    if (n == 0 || n > 4) return 0;
    int v = 0;
    for (int i = 0; i < n; i++) {
        if (buf[i] < '0' || buf[i] > '9') return 0;
        v = v * 10 + (buf[i] - '0');
    }
    return v;
}

// buf must hold max + 1 bytes, and the result may be empty. A digit is refused as the first
// character. con_getkey keeps lower-case letters, which getevent would turn into capitals.
char* editname(char* buf, int max, const char* txt) {
    int n = 0;
    buf[0] = '\0';
    con_move(21, 0);
    con_printf("Enter %s (%d chars max)\n", txt, max);
    blanks(78);
    con_move(22, 0);
    for (;;) {
        con_refresh();
        int k = con_getkey();
        if (k == 10 || k == 13) break;
        if (k == 8 || k == 127 || k == RK_LEFT || k == RK_BACKSPACE || k == RK_DC) {
            if (n > 0) {
                buf[--n] = '\0';
                con_move(22, n);
                con_print(" ");
                con_move(22, n);
            }
        } else if (k >= 32 && k <= 126 && n < max && !(n == 0 && k >= '0' && k <= '9')) {
            buf[n++] = static_cast<char>(k);
            buf[n] = '\0';
            con_printf("%c", k);
        }
    }
    buf[n] = '\0';
    return buf;
}

namespace {
// n is the size of buf, so the rest of a longer line is left for the next call. Returns null at
// the end of the file.
char* read_line(char* buf, int n, std::FILE* f, bool upper) {
    char* r = std::fgets(buf, n, f);
    if (!r) return r;
    for (char* c = buf; *c; c++) {
        if (*c == '\t') *c = ' ';
        if (*c == '\n' || *c == '\r') {
            *c = '\0';
            break;
        }
        if (upper && *c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
    }
    return r;
}
}  // namespace

char* upfgets(char* buf, int n, std::FILE* f) { return read_line(buf, n, f, true); }
char* noupfgets(char* buf, int n, std::FILE* f) { return read_line(buf, n, f, false); }

// Tells whether a belongs after b: 1 if so, otherwise 0, also for equal names. The text from the
// third character decides and the first character breaks a tie, so B Adams against A Adams gives
// 1. Both names need at least two characters.
int namecmp(const char* a, const char* b) {
    int c = std::strcmp(a + 2, b + 2);
    if (c > 0) return 1;
    if (c == 0) return a[0] > b[0] ? 1 : 0;
    return 0;
}
