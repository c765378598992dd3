// C entries of the model document for hosts without C++ (the Python package).
#include <cstdlib>
#include <cstring>
#include <string>

#include "mervik/mervik.h"
#include "model/model_document.hpp"

namespace {

// The copy is allocated with malloc, terminating zero included, so that the caller can hand it
// back to mervik_string_free, which releases it with free; a failed allocation returns null.
char* copyOf(const std::string& text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy != nullptr) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// On success *error is set to null and the result is copied; on failure the reason is copied into
// *error and null is returned. A null error pointer only skips the reason.
char* finish(bool ok, const std::string& result, const std::string& why, char** error) {
    if (error != nullptr) *error = ok ? nullptr : copyOf(why);
    return ok ? copyOf(result) : nullptr;
}

}  // namespace

// Every exception is caught here and turned into an error text, so none leaves through the C
// entry.
extern "C" char* mervik_model_from_input(const char* input_text, char** error) {
    if (input_text == nullptr) return finish(false, "", "no input text", error);
    try {
        mervik::model::Document document;
        std::string why;
        const bool ok = mervik::model::documentFromInput(input_text, document, why);
        return finish(ok, ok ? mervik::model::documentText(document) : std::string(), why, error);
    } catch (const std::exception& e) {
        return finish(false, "", e.what(), error);
    }
}

extern "C" char* mervik_input_from_model(const char* model_json, char** error) {
    if (model_json == nullptr) return finish(false, "", "no model document", error);
    try {
        std::string input, why;
        const bool ok = mervik::model::inputFromDocumentText(model_json, input, why);
        return finish(ok, input, why, error);
    } catch (const std::exception& e) {
        return finish(false, "", e.what(), error);
    }
}

extern "C" char* mervik_model_schema(void) {
    try {
        return copyOf(mervik::model::documentText(mervik::model::modelSchema()));
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Releases any text returned by the entries above, error texts included.
extern "C" void mervik_string_free(char* text) { std::free(text); }
