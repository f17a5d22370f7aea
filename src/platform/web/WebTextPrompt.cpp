#include "platform/web/WebTextPrompt.h"

#include <emscripten.h>

namespace engine {

namespace {

EM_JS(void, OpenPagePrompt, (const char* title, const char* text), {
    Module.textPrompt.open(UTF8ToString(title), UTF8ToString(text));
});

EM_JS(void, ClosePagePrompt, (), { if (Module.textPrompt) Module.textPrompt.close(); });

EM_JS(void, ShowPagePromptProblem, (const char* problem), { Module.textPrompt.problem(UTF8ToString(problem)); });

// 0: nothing yet, 1: OK, 2: CANCEL. The answer is taken, so each is seen once.
EM_JS(int, TakePagePromptAnswer, (), {
    const answer = Module.textPrompt.answer;
    Module.textPrompt.answer = 0;
    return answer;
});

EM_JS(int, PagePromptTextBytes, (), { return lengthBytesUTF8(Module.textPrompt.text); });

EM_JS(void, CopyPagePromptText, (char* out, int capacity), { stringToUTF8(Module.textPrompt.text, out, capacity); });

}  // namespace

void WebTextPrompt::Open(const std::string& title, const std::string& text) {
    OpenPagePrompt(title.c_str(), text.c_str());
    m_open = true;
}

void WebTextPrompt::Close() {
    if (!m_open) return;
    ClosePagePrompt();
    m_open = false;
}

void WebTextPrompt::ShowProblem(const std::string& problem) { ShowPagePromptProblem(problem.c_str()); }

WebTextPrompt::Answer WebTextPrompt::Take(std::string& text) {
    if (!m_open) return Answer::None;
    switch (TakePagePromptAnswer()) {
        case 1: {
            const int bytes = PagePromptTextBytes();
            text.assign(static_cast<std::size_t>(bytes) + 1, '\0');
            CopyPagePromptText(text.data(), bytes + 1);
            text.resize(static_cast<std::size_t>(bytes));
            return Answer::Ok;
        }
        case 2: return Answer::Cancel;
        default: return Answer::None;
    }
}

}  // namespace engine
