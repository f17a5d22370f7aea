#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "challenge/BoardTransport.h"
#include "platform/device/Device.h"

namespace blockshot {

// One line of a day's board.
struct BoardEntry {
    long long place = 0;
    std::string name;
    double score = 0.0;
};

// What became of a try sent to the board.
struct SubmitOutcome {
    enum class Kind {
        Accepted,     // played again to the same end: `entry` holds the verified score and place
        Refused,      // the board answered no: `line` is its own reason
        Unreachable,  // no answer (or none the game can read): `line` says so
    };
    Kind kind = Kind::Unreachable;
    BoardEntry entry;
    std::string line;
};

// A day's board: its top entries and the asking player's own.
struct DayBoard {
    bool reached = false;  // false: `line` says why there is nothing to show
    std::vector<BoardEntry> top;
    std::optional<BoardEntry> player;  // the asking player's own line, when they are on it
    std::string line;
};

// The game's side of the board: a try sent, a day's board fetched. Both return at once; the
// outcome is handed to `done` on the game thread from Poll, which the frame loop calls once a
// frame. Nothing is sent unless asked for here.
class BoardClient {
public:
    explicit BoardClient(std::unique_ptr<BoardTransport> transport);

    void Submit(const std::string& name, const std::string& replayText, std::function<void(const SubmitOutcome&)> done);
    // The day's top entries and `name`'s place (no name: the top only).
    void FetchBoard(engine::Date day, const std::string& name, std::function<void(const DayBoard&)> done);
    void Poll() { m_transport->Poll(); }
    // A request is out and its answer not yet handed over.
    bool waiting() const { return m_open > 0; }

    // What an answer means, apart from any transport.
    static SubmitOutcome ReadSubmitReply(const BoardReply& reply);
    static DayBoard ReadBoardReply(const BoardReply& reply);

private:
    std::unique_ptr<BoardTransport> m_transport;
    int m_open = 0;
};

}  // namespace blockshot
