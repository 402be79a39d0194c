// Torvane: a college-football coaching and league simulation.
#include <cstdio>

#include "base/entry.h"
#include "home/season.h"
#include "startup.h"

int main(int argc, char** argv) {
    // --help and --version answer at once, before any league file or the terminal is touched.
    // A text that could not be written (a full disk, a closed pipe) ends with a failure status.
    if (argc > 1 && info_option(argv[1], stdout)) return std::ferror(stdout) ? 1 : 0;
    install_handlers();
    parse_args(argc, argv);
    main1();
}
