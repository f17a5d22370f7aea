#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "persistence/SaveFileError.h"

namespace blockshot {

// Seals an object into a save file and opens it again: compact JSON, AES-256-ECB with PKCS#7
// under the build's 32-digit key, standard Base64. Stateless; every failure is a
// SaveFileError.
//
// Writes are atomic: the new content goes to a temporary file beside the target, is flushed to
// the disk and then renamed over the old file, so an interrupted save leaves the old file whole.
class JsonSaver {
public:
    template <class T>
    static void SetData(const std::string& fileName, const T& pObject) {
        WriteFileAtomically(fileName, RijndaelEncrypt(SerializeObject(pObject), Key()));
    }

    template <class T>
    static T GetData(const std::string& fileName) {
        return FromFileText<T>(ReadFile(fileName));
    }
    // The object sealed in a save file's bytes, read beforehand.
    template <class T>
    static T FromFileText(std::string_view text) {
        return DeserializeObject<T>(RijndaelDecrypt(text, Key()));
    }

    // Base64 of AES-256-ECB/PKCS#7 over the bytes of pString. pKey must be 32 bytes.
    static std::string RijndaelEncrypt(std::string_view pString, std::string_view pKey);
    // The inverse; SaveFileError on bad Base64, a length that is no multiple of 16 or bad
    // padding. Blanks around the Base64 text (a hand-edited file) are tolerated.
    static std::string RijndaelDecrypt(std::string_view pString, std::string_view pKey);

    // SaveFileError for a record JSON cannot hold (a name that is not UTF-8): the save
    // fails and says why instead of taking the game down.
    template <class T>
    static std::string SerializeObject(const T& pObject) {
        try {
            return nlohmann::json(pObject).dump();
        } catch (const nlohmann::json::exception& e) {
            throw SaveFileError(std::string("the record cannot be written as JSON: ") + e.what());
        }
    }

    template <class T>
    static T DeserializeObject(std::string_view pString) {
        try {
            return nlohmann::json::parse(pString).get<T>();
        } catch (const nlohmann::json::exception& e) {
            throw SaveFileError(std::string("not a saved record: ") + e.what());
        }
    }

    static std::string ReadFile(const std::string& fileName);
    static void WriteFileAtomically(const std::string& fileName, std::string_view content);

private:
    static std::string_view Key();
};

}  // namespace blockshot
