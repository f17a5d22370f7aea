#include "challenge/NextLaunch.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace blockshot {

void RequestLaunch(NextLaunch next, NextLaunch& pending) {
    pending = next;
#ifdef __EMSCRIPTEN__
    // A page runs one launch: the next one is the page again, with or without ?daily.
    if (next == NextLaunch::Daily) {
        emscripten_run_script("location.search = '?daily=1'");
    } else if (next == NextLaunch::Main) {
        emscripten_run_script("location.search = ''");
    }
#endif
}

}  // namespace blockshot
