// The exported entry points of the pile-head load-deflection curve (of a file or of a text in memory).
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/errors.hpp"
#include "engine/run.hpp"
#include "mervik/mervik.h"
#include "solver/pushover.hpp"

namespace {

// Writes at most size-1 bytes and always ends with a NUL. For example, "abcdef" into a buffer of
// size 4 gives "abc". A null buffer or a size of zero or less writes nothing.
void copyText(const std::string& from, char* to, int32_t size) {
    if (to == nullptr || size <= 0) return;
    const std::size_t n = std::min(from.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(to, from.data(), n);
    to[n] = '\0';
}

// The curve of one load case of an input text, written into the caller's summary and points.
int32_t pushoverOfText(const std::string& input, int32_t load_case, int32_t steps, mervik_pushover_point* points,
                       int32_t capacity, mervik_pushover_summary* summary, char* text, int32_t text_size) {
    // Each call makes a fresh Run on the heap, so no state is carried between curves.
    try {
        auto run = std::make_unique<mervik::Run>();
        const mervik::PushoverCurve curve = mervik::runPushover(*run, input, load_case, steps);
        if (summary != nullptr) {
            *summary = mervik_pushover_summary{};
            summary->units = curve.units;
            summary->load_type = curve.loadType;
            // This is the full number of points even when capacity is smaller, so the caller can
            // tell the copy was cut. For example, 40 points with a capacity of 25 copies 25 and
            // reports 40.
            summary->point_count = static_cast<int32_t>(curve.points.size());
            summary->failure_error = curve.failureError;
            summary->hinge_section = curve.limit.section;
            summary->failure_fraction = curve.failureFraction;
            summary->hinge_depth = curve.limit.depth;
            summary->moment_capacity = curve.momentCapacity;
        }
        // A positive result ends the call with the setup messages; neither the refusal nor the
        // points are looked at then.
        if (curve.result > 0) {
            copyText(curve.setupMessages, text, text_size);
            return curve.result;
        }
        // A refusal returns -1 with its text, and no points are copied.
        if (!curve.refusal.empty()) {
            copyText(curve.refusal, text, text_size);
            return -1;
        }
        // On success the failure text is still handed back, since the curve may have stopped
        // early; the summary's failure fields describe that.
        copyText(curve.failureText, text, text_size);
        // A negative capacity is treated as zero, and a null points buffer copies nothing either
        // way.
        const auto n = std::min<std::size_t>(curve.points.size(), static_cast<std::size_t>(std::max(capacity, 0)));
        for (std::size_t i = 0; points != nullptr && i < n; ++i) {
            const mervik::PushoverPoint& p = curve.points[i];
            points[i] = mervik_pushover_point{p.loadFraction, p.headShear, p.headMoment, p.headDeflection,
                                              p.maxMoment, p.maxMomentDepth, p.iterations};
        }
        return 0;
    } catch (...) {
        copyText("an unexpected failure (out of memory) stopped the curve", text, text_size);
        return mervik::runtimeError(mervik::kErrUnexpected);
    }
}

}  // namespace

// A null path opens an empty name, which fails and is reported as an input-file error with its
// text.
extern "C" int32_t mervik_pushover(const char* input_path, int32_t load_case, int32_t steps,
                                   mervik_pushover_point* points, int32_t capacity,
                                   mervik_pushover_summary* summary, char* text, int32_t text_size) {
    try {
        std::ifstream in(input_path != nullptr ? input_path : "", std::ios::binary);
        if (!in) {
            copyText("the input file cannot be opened", text, text_size);
            return mervik::runtimeError(mervik::kErrInputFile);
        }
        // The whole file is read in binary mode, so the bytes, line ends included, reach the
        // parser as the file holds them.
        const std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return pushoverOfText(input, load_case, steps, points, capacity, summary, text, text_size);
    } catch (...) {
        copyText("an unexpected failure (out of memory) stopped the curve", text, text_size);
        return mervik::runtimeError(mervik::kErrUnexpected);
    }
}

// With a null input, length is ignored and the curve is run on an empty text.
extern "C" int32_t mervik_pushover_text(const char* input, size_t length, int32_t load_case, int32_t steps,
                                        mervik_pushover_point* points, int32_t capacity,
                                        mervik_pushover_summary* summary, char* text, int32_t text_size) {
    try {
        return pushoverOfText(std::string(input != nullptr ? input : "", input != nullptr ? length : 0), load_case,
                              steps, points, capacity, summary, text, text_size);
    } catch (...) {
        copyText("an unexpected failure (out of memory) stopped the curve", text, text_size);
        return mervik::runtimeError(mervik::kErrUnexpected);
    }
}
