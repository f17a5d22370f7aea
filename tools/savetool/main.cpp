// savetool: look inside a save file, write one from JSON, or check that one opens.
//   savetool decode FILE     prints the record's JSON
//   savetool encode < JSON > FILE   seals a record read from standard input
//   savetool check FILE      exit 0 when the file opens as a record, 1 (with the reason) if not
// It uses the game's own store and build key, so what it writes the game reads.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#include "BuildSettings.h"
#include "persistence/JsonSaver.h"
#include "persistence/JsonWriter.h"
#include "persistence/PlayerCache.h"

using blockshot::JsonSaver;
using blockshot::PlayerCache;
using blockshot::SaveFileError;

namespace {

int Usage() {
    std::fputs("usage: savetool decode FILE\n"
               "       savetool encode < record.json > FILE\n"
               "       savetool check FILE\n",
               stderr);
    return 2;
}

int Decode(const std::string& file) {
    const PlayerCache record = JsonSaver::GetData<PlayerCache>(file);
    std::string text;
    blockshot::JsonWriter writer(text, 2);
    WriteJson(writer, record);
    std::cout << text << "\n";
    return 0;
}

int Encode() {
    const std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    // Read it as a record first: a typo must not become a save the game cannot open.
    const PlayerCache record = JsonSaver::DeserializeObject<PlayerCache>(text);
    std::cout << JsonSaver::RijndaelEncrypt(JsonSaver::SerializeObject(record), BuildSettings::kSaveKey);
    std::cout.flush();
    return std::cout ? 0 : 1;
}

int Check(const std::string& file) {
    const PlayerCache record = JsonSaver::GetData<PlayerCache>(file);
    std::printf("%s: ok (%zu attributes, %zu suits)\n", file.c_str(), record.m_listPlayerAttribute.size(),
                record.m_listPlayerSuit.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    try {
        if (command == "decode" && argc == 3) return Decode(argv[2]);
        if (command == "check" && argc == 3) return Check(argv[2]);
        if (command == "encode" && argc == 2) return Encode();
    } catch (const SaveFileError& e) {
        std::fprintf(stderr, "savetool: %s: %s\n", argc == 3 ? argv[2] : "standard input", e.what());
        return 1;
    }
    return Usage();
}
