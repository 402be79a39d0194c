#include "polls.h"

#include "base/globals.h"
#include "base/roster.h"

namespace {

// Weighted mean of team t's position strengths, turned back into raw rating units with the
// norms of NORMS level `lv` (the strengths in strs are normalised ratings).
float raw_talent(int t, int lv) {
    double sum = 0.0, wsum = 0.0;
    for (int i = 0; i < 16; i++) {
        const float m = NORMS[i][lv][0], s = NORMS[i][lv][1];
        const float x = (s != 0.0f ? strs[t][i] / s : 0.0f) + m;
        sum += POSwt[i] * x;
        wsum += POSwt[i];
    }
    return wsum != 0.0 ? static_cast<float>(sum / wsum) : 0.0f;
}

}  // namespace

float taltrank(int t) {
    getstrs(t, 2);
    const float v = raw_talent(t, 1);
    getstrs(t, 3);
    return v;
}

float taltrank3(int t) {
    getstrs(t, 3);
    return raw_talent(t, 2);
}
