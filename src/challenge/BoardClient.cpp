#include "challenge/BoardClient.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "challenge/ChallengeDay.h"
#include "challenge/NameCheck.h"

namespace blockshot {

namespace {

using nlohmann::json;

constexpr const char* kOddAnswer = "the board's answer could not be read";

// A name as a query value: every byte but the unreserved ones percent-encoded.
std::string QueryValue(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

// An entry of the board's JSON, or none if it is not one: the board is outside input too.
std::optional<BoardEntry> ReadEntry(const json& value) {
    if (!value.is_object()) return std::nullopt;
    const auto place = value.find("place");
    const auto name = value.find("name");
    const auto score = value.find("score");
    if (place == value.end() || !place->is_number_integer() || name == value.end() || !name->is_string() ||
        score == value.end() || !score->is_number()) {
        return std::nullopt;
    }
    BoardEntry entry;
    entry.place = place->get<long long>();
    entry.name = name->get<std::string>();
    entry.score = score->get<double>();
    // A name the board should never have kept is not shown.
    if (entry.place < 1 || !board::NameProblem(entry.name).empty()) return std::nullopt;
    return entry;
}

json Parse(const std::string& body) { return json::parse(body, nullptr, false); }

// The board's one-line reason for a refusal, else a plain one naming the status.
std::string RefusalLine(const BoardReply& reply) {
    const json body = Parse(reply.body);
    if (body.is_object()) {
        const auto error = body.find("error");
        if (error != body.end() && error->is_string() && !error->get_ref<const std::string&>().empty()) {
            return error->get<std::string>();
        }
    }
    return "the board refused it (HTTP " + std::to_string(reply.status) + ")";
}

}  // namespace

BoardClient::BoardClient(std::unique_ptr<BoardTransport> transport) : m_transport(std::move(transport)) {}

void BoardClient::Submit(const std::string& name, const std::string& replayText, std::function<void(const SubmitOutcome&)> done) {
    // dump's replacement keeps odd bytes from making a body the board cannot read at all.
    const std::string body = json{{"name", name}, {"replay", replayText}}.dump(-1, ' ', false, json::error_handler_t::replace);
    ++m_open;
    m_transport->Post("api/daily", body, "application/json", [this, done = std::move(done)](const BoardReply& reply) {
        --m_open;
        done(ReadSubmitReply(reply));
    });
}

void BoardClient::FetchBoard(engine::Date day, const std::string& name, std::function<void(const DayBoard&)> done) {
    std::string path = "api/daily/" + ChallengeDay::Text(day);
    if (!name.empty()) path += "?around=" + QueryValue(name);
    ++m_open;
    m_transport->Get(std::move(path), [this, done = std::move(done)](const BoardReply& reply) {
        --m_open;
        done(ReadBoardReply(reply));
    });
}

SubmitOutcome BoardClient::ReadSubmitReply(const BoardReply& reply) {
    SubmitOutcome outcome;
    if (!reply.reached()) {
        outcome.line = reply.error;
        return outcome;
    }
    if (reply.status != 200) {
        outcome.kind = SubmitOutcome::Kind::Refused;
        outcome.line = RefusalLine(reply);
        return outcome;
    }
    const json body = Parse(reply.body);
    const std::optional<BoardEntry> entry = body.is_object() ? ReadEntry(body) : std::nullopt;
    const auto verified = body.is_object() ? body.find("verifiedScore") : body.end();
    if (!entry || verified == body.end() || !verified->is_number()) {
        outcome.line = kOddAnswer;
        return outcome;
    }
    outcome.kind = SubmitOutcome::Kind::Accepted;
    outcome.entry = *entry;
    outcome.entry.score = verified->get<double>();
    return outcome;
}

DayBoard BoardClient::ReadBoardReply(const BoardReply& reply) {
    DayBoard view;
    if (!reply.reached()) {
        view.line = reply.error;
        return view;
    }
    if (reply.status != 200) {
        view.line = RefusalLine(reply);
        return view;
    }
    const json body = Parse(reply.body);
    const auto top = body.is_object() ? body.find("top") : body.end();
    if (top == body.end() || !top->is_array()) {
        view.line = kOddAnswer;
        return view;
    }
    for (const json& value : *top) {
        if (std::optional<BoardEntry> entry = ReadEntry(value)) view.top.push_back(std::move(*entry));
    }
    if (const auto player = body.find("player"); player != body.end()) view.player = ReadEntry(*player);
    view.reached = true;
    return view;
}

}  // namespace blockshot
