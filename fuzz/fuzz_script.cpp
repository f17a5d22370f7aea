// The QA script parser: any text is either a script or one error naming its line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "platform/app/ScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::ScriptRunner runner;
    std::string error;
    const bool loaded = runner.LoadText(text, "fuzz.txt", error);
    FUZZ_CHECK(loaded == error.empty(), "a script loads or says why, not both");
    if (!loaded) FUZZ_CHECK(error.rfind("fuzz.txt:", 0) == 0, "the error names the script and line");
    return 0;
}
