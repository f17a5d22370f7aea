#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "persistence/JsonWriter.h"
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
    // A save file's paths, built once for every write of it.
    struct Target {
        explicit Target(std::string fileName);
        std::string file;
        std::string temp;    // written first, then renamed over `file`
        std::string folder;  // flushed after the rename
    };
    // What a record passes through on its way into the file. Kept from one save to the next,
    // they keep their size, so a later save allocates for none of them.
    struct Buffers {
        std::string json;
        std::vector<unsigned char> sealed;
        std::string text;
    };

    template <class T>
    static void SetData(const Target& target, const T& pObject, Buffers& buffers) {
        SerializeObject(pObject, buffers.json);
        RijndaelEncrypt(buffers.json, Key(), buffers.sealed, buffers.text);
        WriteFileAtomically(target, buffers.text);
    }
    template <class T>
    static void SetData(const std::string& fileName, const T& pObject) {
        Buffers buffers;
        SetData(Target(fileName), pObject, buffers);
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
    // The same into `text`, through `sealed`.
    static void RijndaelEncrypt(std::string_view pString, std::string_view pKey, std::vector<unsigned char>& sealed,
                                std::string& text);
    // The inverse; SaveFileError on bad Base64, a length that is no multiple of 16 or bad
    // padding. Blanks around the Base64 text (a hand-edited file) are tolerated.
    static std::string RijndaelDecrypt(std::string_view pString, std::string_view pKey);

    // SaveFileError for a record JSON cannot hold (a name that is not UTF-8): the save
    // fails and says why instead of taking the game down.
    template <class T>
    static std::string SerializeObject(const T& pObject) {
        std::string text;
        SerializeObject(pObject, text);
        return text;
    }
    // The same text into `text`, replacing what it held: written straight into its storage,
    // through no document tree, by the object's WriteJson.
    template <class T>
    static void SerializeObject(const T& pObject, std::string& text) {
        text.clear();
        JsonWriter writer(text);
        try {
            WriteJson(writer, pObject);
        } catch (const JsonWriteError& e) {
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
    static void WriteFileAtomically(const Target& target, std::string_view content);

private:
    static std::string_view Key();
};

}  // namespace blockshot
