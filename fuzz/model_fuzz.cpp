// Fuzz target: any bytes as a model document, and as an input data file to be written as one.
// Nothing may crash, hang or leak. A document that converts is written back the same: the
// document read from its input text, written as input again and read, is the same document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/model_document.hpp"

namespace {

// document -> input -> document -> input -> document: the last two documents are the same.
void checkFixedPoint(const std::string& input) {
    mervik::model::Document first, second;
    std::string error, again;
    if (!mervik::model::documentFromInput(input, first, error)) return;
    if (!mervik::model::inputFromDocument(first, again, error)) std::abort();  // a document it wrote
    if (!mervik::model::documentFromInput(again, second, error)) std::abort();
    if (first != second) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string input, error;
    if (mervik::model::inputFromDocumentText(bytes, input, error)) checkFixedPoint(input);
    checkFixedPoint(bytes);  // the bytes as an input data file
    return 0;
}
