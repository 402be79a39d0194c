// Torvane: a college-football coaching and league simulation.
#include "base/entry.h"
#include "home/season.h"

int main(int argc, char** argv) {
    install_handlers();
    parse_args(argc, argv);
    main1();
}
