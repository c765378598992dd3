// The model as a JSON document: the input data file's content with engineering names, in the
// units of the file's unit system, with every default written out. An input data file is read
// by the engine's own reader and its model written as a document; a document is checked item by
// item (its path named in every error) and written as an input data file, which the engine then
// reads as it reads any other.
#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace mervik::model {

using Document = nlohmann::ordered_json;

inline constexpr int kDocumentVersion = 1;

// The text of an input data file as a document. False, with the reason in `error`, when the
// engine's reader refuses the file or the model holds what a document cannot name (a loading
// type outside 1 to 5, an elastic shape outside 1 to 6, ...).
bool documentFromInput(std::string_view inputText, Document& document, std::string& error);

// A document as the text of an input data file. False, with "PATH: what was expected, got
// VALUE" in `error`, for a document that is not a model (a missing or unknown field, a value of
// the wrong kind).
bool inputFromDocument(const Document& document, std::string& inputText, std::string& error);
// The same from the document's text (a JSON syntax error is named with its place).
bool inputFromDocumentText(std::string_view documentText, std::string& inputText, std::string& error);

// The document as text, two-space indented, with a closing line end.
std::string documentText(const Document& document);

// The JSON Schema (draft 2020-12) of the documents, made from the description of the input items.
Document modelSchema();

}  // namespace mervik::model
