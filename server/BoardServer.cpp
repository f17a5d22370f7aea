#include "BoardServer.h"

#include <httplib.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "BuildSettings.h"
#include "challenge/NameCheck.h"
#include "Submission.h"
#include "TlsFiles.h"
#include "WebFiles.h"
#include "challenge/ChallengeDay.h"
#include "challenge/ChallengeReplay.h"

namespace blockshot::board {

namespace {

using nlohmann::json;

// Thirty minutes of play: far past any run the rows allow, and a bound on a check's work.
constexpr long long kMaxTryFrames = 30 * 60 * 60;
constexpr int kTopEntries = 10;

void Answer(httplib::Response& res, int status, const json& body) {
    res.status = status;
    // dump's replacement of broken UTF-8 keeps a bad name from breaking the answer; every
    // name leaves here as an escaped JSON string, never as markup.
    res.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
}

void Refuse(httplib::Response& res, int status, const std::string& why) { Answer(res, status, json{{"error", why}}); }

json EntryJson(const Entry& e) {
    return json{{"id", e.id}, {"place", e.place}, {"name", e.name}, {"score", e.score}, {"frames", e.frames}};
}

void Log(const std::string& line) {
    std::fprintf(stderr, "blockshot-server: %s\n", line.c_str());
    std::fflush(stderr);
}

}  // namespace

BoardServer::BoardServer(Options options, BoardStore& store, VerifyPool& verifier)
    : m_options(std::move(options)),
      m_store(store),
      m_verifier(verifier),
      m_posts(m_options.postsPerMinute),
      m_reads(m_options.readsPerMinute) {}

BoardServer::~BoardServer() = default;

void BoardServer::Routes() {
    httplib::Server& http = *m_http;
    // Slow clients lose their connection rather than hold a thread; bodies are capped.
    http.set_read_timeout(m_options.slowClientSeconds, 0);
    http.set_write_timeout(m_options.slowClientSeconds, 0);
    http.set_payload_max_length(Submission::kMaxBodyBytes);

    http.Post("/api/daily", [this](const httplib::Request& req, httplib::Response& res) {
        if (!m_posts.Allow(req.remote_addr)) return Refuse(res, 429, "too many tries from this address: wait a minute");
        Submission submission;
        std::string error;
        if (!Submission::Parse(req.body, submission, error)) return Refuse(res, 400, error);
        ChallengeReplay replay;
        if (!ChallengeReplay::Parse(submission.replay, BuildSettings::kGameVersion, kMaxTryFrames, replay, error)) {
            return Refuse(res, 422, error);
        }
        const engine::Date today = ChallengeDay::TodayUtc();
        const std::string day = ChallengeDay::Text(replay.day);
        if (day != ChallengeDay::Text(today) && day != ChallengeDay::Text(ChallengeDay::DayBefore(today))) {
            return Refuse(res, 422, "a try of " + day + " comes too late: the board takes today's and yesterday's (UTC)");
        }
        const VerifyResult result = m_verifier.Verify(submission.replay);
        switch (result.kind) {
            case VerifyResult::Kind::Busy: return Refuse(res, 503, "every checker is busy: try again in a minute");
            case VerifyResult::Kind::Failed:
                Log("a check failed: " + result.reason);
                return Refuse(res, 500, "the try could not be checked");
            case VerifyResult::Kind::Refused: {
                const long long count = ++m_refused;
                Log("refused try " + std::to_string(count) + " from " + req.remote_addr + " (" + day + "): " + result.reason);
                return Refuse(res, 422, "the try did not play back as sent: " + result.reason);
            }
            case VerifyResult::Kind::Accepted: break;
        }
        Entry entry;
        entry.day = day;
        entry.name = submission.name;
        entry.score = result.score;
        entry.frames = result.frames;
        const Entry kept = m_store.Add(entry, submission.replay);
        json body = EntryJson(kept);
        body["accepted"] = true;
        body["day"] = day;
        body["verifiedScore"] = result.score;
        Answer(res, 200, body);
    });

    http.Get(R"(/api/daily/(\d{4}-\d{2}-\d{2}))", [this](const httplib::Request& req, httplib::Response& res) {
        if (!m_reads.Allow(req.remote_addr)) return Refuse(res, 429, "too many requests from this address");
        const std::string day = req.matches[1];
        if (!ChallengeDay::Parse(day)) return Refuse(res, 400, "no such day: " + day);
        json top = json::array();
        for (const Entry& e : m_store.Top(day, kTopEntries)) top.push_back(EntryJson(e));
        json body{{"day", day}, {"top", top}, {"player", nullptr}};
        if (req.has_param("around")) {
            const std::string name = req.get_param_value("around");
            if (const std::string problem = NameProblem(name); !problem.empty()) return Refuse(res, 400, problem);
            if (const std::optional<Entry> player = m_store.Find(day, name)) body["player"] = EntryJson(*player);
        }
        Answer(res, 200, body);
    });

    http.Get(R"(/api/daily/(\d{4}-\d{2}-\d{2})/(\d{1,18})/replay)", [this](const httplib::Request& req, httplib::Response& res) {
        if (!m_reads.Allow(req.remote_addr)) return Refuse(res, 429, "too many requests from this address");
        const std::string day = req.matches[1];
        const std::optional<std::string> replay = m_store.Replay(day, std::stoll(req.matches[2]));
        if (!replay) return Refuse(res, 404, "no such try on " + day + "'s board");
        res.set_header("Content-Disposition", "attachment; filename=\"daily-" + day + ".replay\"");
        res.set_content(*replay, "text/plain; charset=utf-8");
    });

    // The web build's files are read in Bind; until then (and without one) this finds none.
    http.Get(R"(/[^?]*)", [this](const httplib::Request& req, httplib::Response& res) {
        if (!m_reads.Allow(req.remote_addr)) return Refuse(res, 429, "too many requests from this address");
        if (!m_web || !m_web->Serve(req, res)) Refuse(res, 404, "no such file");
    });
    http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr e) {
        try {
            if (e) std::rethrow_exception(e);
        } catch (const std::exception& error) {
            Log(std::string("a request failed: ") + error.what());
        }
        Refuse(res, 500, "the board could not answer");
    });
}

bool BoardServer::MakeHttp(std::string& error) {
    if (m_options.certFile.empty()) {
        m_http = std::make_unique<httplib::Server>();
        return true;
    }
    std::string problem;
    auto https = std::make_unique<httplib::SSLServer>(
        [&](SSL_CTX& context) { return LoadTlsFiles(context, m_options.certFile, m_options.keyFile, problem); });
    if (!https->is_valid()) {
        error = problem.empty() ? "cannot set up HTTPS" : problem;
        return false;
    }
    m_http = std::move(https);
    return true;
}

bool BoardServer::Bind(std::string& error) {
    if (!MakeHttp(error)) return false;
    Routes();
    if (!m_options.webFolder.empty()) {
        try {
            m_web = std::make_unique<WebFiles>(m_options.webFolder);
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
        if (!m_web->pageKnowsBoard()) {
            Log("the web build's page has no board marker: it will play without this board (build it again)");
        }
    }
    int port = m_options.port;
    if (port == 0) {
        port = m_http->bind_to_any_port(m_options.host);
    } else if (!m_http->bind_to_port(m_options.host, port)) {
        port = -1;
    }
    if (port < 0) {
        error = "cannot listen on " + m_options.host + ":" + std::to_string(m_options.port);
        return false;
    }
    const char* scheme = m_options.certFile.empty() ? "http" : "https";
    std::printf("blockshot-server: listening on %s://%s:%d/\n", scheme, m_options.host.c_str(), port);
    std::fflush(stdout);
    return true;
}

void BoardServer::Run() { m_http->listen_after_bind(); }

void BoardServer::Stop() {
    if (m_http) m_http->stop();
}

}  // namespace blockshot::board
