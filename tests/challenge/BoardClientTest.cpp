#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "challenge/BoardClient.h"
#include "support/FakeBoardTransport.h"

namespace blockshot {
namespace {

struct Client {
    FakeBoardTransport* board = nullptr;
    std::unique_ptr<BoardClient> client;

    Client() {
        auto fake = std::make_unique<FakeBoardTransport>();
        board = fake.get();
        client = std::make_unique<BoardClient>(std::move(fake));
    }
};

TEST(BoardClient, ATryIsPostedAsItsNameAndReplayAndNothingIsHandedBackBeforePoll) {
    Client c;
    std::optional<SubmitOutcome> outcome;
    c.client->Submit("Zoë", "blockshot daily 1\nend 10 5\n", [&](const SubmitOutcome& o) { outcome = o; });
    ASSERT_EQ(c.board->sent().size(), 1u);
    const FakeBoardTransport::Sent& sent = c.board->sent()[0];
    EXPECT_TRUE(sent.post);
    EXPECT_EQ(sent.path, "api/daily");
    EXPECT_EQ(sent.contentType, "application/json");
    EXPECT_EQ(nlohmann::json::parse(sent.body), (nlohmann::json{{"name", "Zoë"}, {"replay", "blockshot daily 1\nend 10 5\n"}}));
    c.board->Answer(200, R"({"accepted":true,"day":"2026-12-26","id":4,"place":3,"name":"Zoë","score":812,"frames":900,"verifiedScore":812})");
    EXPECT_FALSE(outcome);
    c.client->Poll();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->kind, SubmitOutcome::Kind::Accepted);
    EXPECT_EQ(outcome->entry.place, 3);
    EXPECT_EQ(outcome->entry.score, 812.0);
}

TEST(BoardClient, EveryOtherAnswerToATryIsARefusalWithItsLineOrAPlainUnreachable) {
    struct Case {
        const char* what;
        int status;  // 0: not reached
        const char* body;
        SubmitOutcome::Kind kind;
        const char* line;
    };
    const Case cases[] = {
        {"the board's refusal", 422, R"({"error":"the try did not play back as sent: the run scores differ"})",
         SubmitOutcome::Kind::Refused, "the try did not play back as sent: the run scores differ"},
        {"the rate limit", 429, R"({"error":"too many tries from this address: wait a minute"})", SubmitOutcome::Kind::Refused,
         "too many tries from this address: wait a minute"},
        {"a refusal without a reason", 502, "<html>Bad Gateway</html>", SubmitOutcome::Kind::Refused,
         "the board refused it (HTTP 502)"},
        {"nothing there", 0, "", SubmitOutcome::Kind::Unreachable, "cannot be reached"},
        {"an answer that is not the board's", 200, "<html>hello</html>", SubmitOutcome::Kind::Unreachable,
         "could not be read"},
        {"an entry without a place", 200, R"({"accepted":true,"name":"Ana","score":5,"verifiedScore":5})",
         SubmitOutcome::Kind::Unreachable, "could not be read"},
    };
    for (const Case& k : cases) {
        Client c;
        std::optional<SubmitOutcome> outcome;
        c.client->Submit("Ana", "x", [&](const SubmitOutcome& o) { outcome = o; });
        if (k.status == 0) {
            c.board->Unreachable();
        } else {
            c.board->Answer(k.status, k.body);
        }
        c.client->Poll();
        ASSERT_TRUE(outcome) << k.what;
        EXPECT_EQ(outcome->kind, k.kind) << k.what;
        EXPECT_NE(outcome->line.find(k.line), std::string::npos) << k.what << ": " << outcome->line;
    }
}

TEST(BoardClient, TheBoardIsAskedForByDayAndEncodedNameAndOnlyGoodEntriesAreShown) {
    Client c;
    std::optional<DayBoard> view;
    c.client->FetchBoard({2026, 12, 6}, "Zoë & co", [&](const DayBoard& v) { view = v; });
    ASSERT_EQ(c.board->sent().size(), 1u);
    EXPECT_FALSE(c.board->sent()[0].post);
    EXPECT_EQ(c.board->sent()[0].path, "api/daily/2026-12-06?around=Zo%C3%AB%20%26%20co");
    c.board->Answer(200, R"({"day":"2026-12-06","top":[
        {"id":1,"place":1,"name":"Ana","score":900,"frames":1},
        {"id":2,"place":2,"name":"bad\u0007name","score":800,"frames":1},
        {"id":3,"place":3,"name":"Zoë & co","score":700,"frames":1},
        {"place":"four","name":"Di","score":1}],
        "player":{"id":3,"place":3,"name":"Zoë & co","score":700,"frames":1}})");
    c.client->Poll();
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->reached);
    ASSERT_EQ(view->top.size(), 2u);
    EXPECT_EQ(view->top[0].name, "Ana");
    EXPECT_EQ(view->top[1].name, "Zoë & co");
    ASSERT_TRUE(view->player);
    EXPECT_EQ(view->player->place, 3);

    // Without a name only the top is asked for; a player not on the board has no line.
    c.client->FetchBoard({2026, 12, 6}, "", [&](const DayBoard& v) { view = v; });
    EXPECT_EQ(c.board->sent()[1].path, "api/daily/2026-12-06");
    c.board->Answer(200, R"({"day":"2026-12-06","top":[],"player":null})");
    c.client->Poll();
    EXPECT_TRUE(view->reached);
    EXPECT_TRUE(view->top.empty());
    EXPECT_FALSE(view->player);

    c.client->FetchBoard({2026, 12, 6}, "Ana", [&](const DayBoard& v) { view = v; });
    c.board->Unreachable();
    c.client->Poll();
    EXPECT_FALSE(view->reached);
    EXPECT_NE(view->line.find("cannot be reached"), std::string::npos);
}

}  // namespace
}  // namespace blockshot
