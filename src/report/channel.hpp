// Output channels: the report, plot and run-message files of a run. A channel holds the line
// being built (a write may leave it open for the next write) and sends finished lines to its
// file (and a copy in memory when asked), to an in-memory buffer, to the standard error stream (message texts written
// before the named files are open) or nowhere.
#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

namespace mervik {

class Channel {
public:
    enum class Sink { None, File, Memory, StdErr };

    Channel() = default;
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;
    ~Channel();

    // How a file channel reaches its name.
    enum class Placement {
        // The named file is written over in place and cut to the length written when the
        // channel is closed: truncating it on opening would free its blocks only to allocate
        // them again, and makes some file systems write it out on closing.
        InPlace,
        // The content goes to a new temporary file beside the name, which publish() renames
        // onto the name: the name holds an earlier complete file until then, never a part.
        Staged,
    };

    // Creates or overwrites the file; false when it cannot be created (the channel is then
    // left unconnected).
    bool openFile(const std::string& path, Placement placement = Placement::InPlace);
    void openMemory();
    void openStdErr();
    // Ends an open line, flushes and disconnects; false when the file channel could not write
    // all it was given (see writeFailed). A staged file is closed but not yet in place.
    bool close();
    // Sends what is buffered to the file; false when a write has failed.
    bool flush();
    // A staged file, closed: renames it onto its name (false when that fails, and the staged
    // file is removed), or removes it together with any earlier file of that name, so that
    // the name holds no file of another run. Nothing for other channels.
    bool publish();
    void withdraw();
    // Discards everything written so far and continues at the start of the file or buffer.
    void rewind();

    // Holds what is written from now on, for a part of the run that may be taken back:
    // releaseHeld() sends it on as if it had never been held, discardHeld() forgets it and
    // returns the channel to its state at hold(). Rewinding or closing ends the hold, dropping
    // what was held.
    void hold();
    void releaseHeld();
    void discardHeld();
    bool holding() const { return holding_; }

    Sink sink() const { return sink_; }
    // A write, flush or close of the file failed (disk full, file size limit, device error):
    // the file lacks part of what the run wrote. Further writes are skipped.
    bool writeFailed() const { return failure_.value() != 0; }
    const std::error_code& failure() const { return failure_; }
    // The name of the file (the final name of a staged file).
    const std::string& path() const { return path_; }
    bool isOpen() const { return sink_ == Sink::File || sink_ == Sink::Memory; }
    // A file channel that keeps a copy holds what its file holds in memory as well, from the
    // next openFile on and after closing: the content written, less what a rewind discarded;
    // nothing once the file is withdrawn or cannot be renamed onto its name.
    void keepCopy(bool keep) { keepCopy_ = keep; }
    // The whole content written (memory channels, and file channels that keep a copy; the open
    // line is not included).
    const std::string& memory() const { return memory_; }

    // Line being built, and the position where the next character goes (0-based). A position
    // beyond the end of the line means positioning without text yet: the gap is filled with
    // blanks only when text follows.
    std::string& line() { return line_; }
    std::size_t& position() { return pos_; }
    // Puts text at the current position, overwriting or extending the line.
    void put(std::string_view text);
    void endLine();

    // Real values written that are not finite (Not-a-Number or infinite), since the channel was
    // opened or rewound: a run must not end normally with such a result in its files.
    void noteNonFinite() { ++nonFinite_; }
    std::size_t nonFiniteValues() const { return nonFinite_; }

private:
    void emit(std::string_view text);
    void fail();  // records errno as the failure, unless one is recorded already

    Sink sink_ = Sink::None;
    std::FILE* file_ = nullptr;
    std::unique_ptr<char[]> buffer_;  // output buffer of the file
    std::size_t written_ = 0;         // bytes written to the file since it was opened or rewound
    std::size_t extent_ = 0;          // length the file had, or reached before a rewind
    std::string path_;
    std::string stagedPath_;          // the temporary file of a staged channel, until published
    std::error_code failure_;
    std::string memory_;
    std::string line_;
    std::size_t pos_ = 0;
    std::size_t nonFinite_ = 0;
    bool keepCopy_ = false;
    bool holding_ = false;
    std::string held_;                // finished lines written while holding
    std::string heldLine_;            // the open line and its position when the hold began
    std::size_t heldPos_ = 0;
    std::size_t heldNonFinite_ = 0;
};

}  // namespace mervik
