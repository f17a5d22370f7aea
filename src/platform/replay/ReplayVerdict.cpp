/*
 * Compares two outcomes field by field and stops at the first mismatch, which becomes the message.
 * Frames come first, then scores, lengths and the save hash; ListText prints the float lists for
 * the messages.
 */
#include "platform/replay/ReplayVerdict.h"

#include <cstdio>

namespace engine {

std::string ReplayVerdict::ListText(const std::vector<float>& values) {
    if (values.empty()) return "none";
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        char number[32];
        // Nine digits tell any two different finite floats apart, so unequal lists don't print
        // alike; the longest such number fits easily in 32 bytes.
        std::snprintf(number, sizeof number, "%.9g", static_cast<double>(values[i]));
        if (i > 0) text += ", ";
        text += number;
    }
    return text;
}

std::string ReplayVerdict::Difference(const ReplayOutcome& recorded, const ReplayOutcome& replayed) {
    if (replayed.frames != recorded.frames) {
        return "the replay played " + std::to_string(replayed.frames) + " frames, the recording " + std::to_string(recorded.frames);
    }
    // Count and order matter as well as values: 7, 9 differs from 9, 7 and from 7 alone.
    if (replayed.runScores != recorded.runScores) {
        return "the replay banked run scores " + ListText(replayed.runScores) + ", the recording " + ListText(recorded.runScores);
    }
    if (replayed.runLengths != recorded.runLengths) {
        return "the replay's run lengths (s) are " + ListText(replayed.runLengths) + ", the recording's " +
               ListText(recorded.runLengths);
    }
    if (replayed.saveHash != recorded.saveHash) {
        return "the replay ended with save hash " + replayed.saveHash + ", the recording with " + recorded.saveHash;
    }
    return {};
}

}  // namespace engine
