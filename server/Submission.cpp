#include "Submission.h"

#include <nlohmann/json.hpp>

#include "challenge/NameCheck.h"

namespace blockshot::board {

bool Submission::Parse(std::string_view body, Submission& out, std::string& error) {
    if (body.size() > kMaxBodyBytes) {
        error = "the request is too large";
        return false;
    }
    const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "the request must be a JSON object with a name and a replay";
        return false;
    }
    const auto name = json.find("name");
    const auto replay = json.find("replay");
    if (name == json.end() || !name->is_string() || replay == json.end() || !replay->is_string()) {
        error = "the request needs \"name\" and \"replay\" as strings";
        return false;
    }
    out.name = name->get<std::string>();
    out.replay = replay->get<std::string>();
    error = NameProblem(out.name);
    return error.empty();
}

}  // namespace blockshot::board
