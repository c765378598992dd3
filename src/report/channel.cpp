// Output channels: line assembly and the sinks behind them.
#include "report/channel.hpp"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <random>
#include <system_error>

namespace mervik {

Channel::~Channel() {
    close();
    // A staged file never published is no result: it is removed, and the name left as it was.
    if (!stagedPath_.empty()) {
        std::error_code ec;
        std::filesystem::remove(stagedPath_, ec);
    }
}

namespace {

// Output buffer of a file channel: large reports go out in few writes.
constexpr std::size_t kFileBufferBytes = std::size_t{1} << 16;

// Creates a new file beside `path` under a name no other file has ("." + name + a random part +
// ".tmp"), exclusively, so that two runs never share one.
std::FILE* createStagedFile(const std::string& path, std::string& stagedPath) {
    const std::filesystem::path target(path);
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char part[20];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(random()));
        const std::filesystem::path staged =
            target.parent_path() / ("." + target.filename().string() + "." + part + ".tmp");
        errno = 0;
        std::FILE* file = std::fopen(staged.c_str(), "wbx");
        if (file != nullptr) {
            stagedPath = staged.string();
            return file;
        }
        if (errno != EEXIST) return nullptr;
    }
    return nullptr;
}

}  // namespace

bool Channel::openFile(const std::string& path, Placement placement) {
    close();
    if (!stagedPath_.empty()) {  // an earlier staged file never published
        std::error_code ec;
        std::filesystem::remove(stagedPath_, ec);
        stagedPath_.clear();
    }
    nonFinite_ = 0;
    written_ = 0;
    extent_ = 0;
    failure_.clear();
    memory_.clear();
    path_ = path;
    if (placement == Placement::Staged) {
        // A directory of that name could not be replaced by the file.
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) return false;
        file_ = createStagedFile(path, stagedPath_);
        if (file_ == nullptr) return false;
        if (!buffer_) buffer_ = std::make_unique_for_overwrite<char[]>(kFileBufferBytes);
        std::setvbuf(file_, buffer_.get(), _IOFBF, kFileBufferBytes);
        sink_ = Sink::File;
        return true;
    }
    // An existing file is written over in place. Its earlier content is cut off at once, so
    // that a run that never reaches its end (a killed process) leaves no tail of an earlier
    // run after its own lines. It is cut to one byte, not to none: a file truncated to zero
    // length is written out to the disk on closing by ext4 (auto_da_alloc), which was most of
    // the elapsed time of a short run. The first line written replaces that byte; on closing
    // the file is cut to the length written.
    file_ = std::fopen(path.c_str(), "r+b");
    if (file_ != nullptr) {
        if (std::fseek(file_, 0, SEEK_END) == 0) {
            const long length = std::ftell(file_);
            extent_ = length > 0 ? static_cast<std::size_t>(length) : 0;
        }
        if (extent_ > 1) {
            std::error_code ec;
            std::filesystem::resize_file(path, 1, ec);
            if (!ec) extent_ = 1;
        }
        if (std::fseek(file_, 0, SEEK_SET) != 0) {
            std::fclose(file_);
            file_ = nullptr;
        }
    }
    if (file_ == nullptr) {
        extent_ = 0;
        file_ = std::fopen(path.c_str(), "wb");
    }
    if (file_ == nullptr) return false;
    if (!buffer_) buffer_ = std::make_unique_for_overwrite<char[]>(kFileBufferBytes);
    std::setvbuf(file_, buffer_.get(), _IOFBF, kFileBufferBytes);
    sink_ = Sink::File;
    return true;
}

void Channel::openMemory() {
    close();
    nonFinite_ = 0;
    failure_.clear();
    memory_.clear();
    sink_ = Sink::Memory;
}

void Channel::openStdErr() {
    close();
    sink_ = Sink::StdErr;
}

bool Channel::close() {
    holding_ = false;
    held_.clear();
    if (!line_.empty()) endLine();
    if (file_ != nullptr) {
        if (std::fflush(file_) != 0) fail();
        if (std::fclose(file_) != 0) fail();
        // What an earlier content left beyond the end of this one is cut off.
        if (extent_ > written_) {
            std::error_code ec;
            std::filesystem::resize_file(stagedPath_.empty() ? path_ : stagedPath_, written_, ec);
            if (ec && !writeFailed()) failure_ = ec;
        }
    }
    file_ = nullptr;
    written_ = extent_ = 0;
    if (sink_ != Sink::Memory && !(sink_ == Sink::File && keepCopy_)) memory_.clear();
    sink_ = Sink::None;
    line_.clear();
    pos_ = 0;
    return !writeFailed();
}

bool Channel::flush() {
    if (file_ != nullptr && !writeFailed() && std::fflush(file_) != 0) fail();
    return !writeFailed();
}

bool Channel::publish() {
    if (stagedPath_.empty()) return true;
    std::error_code ec;
    std::filesystem::rename(stagedPath_, path_, ec);
    if (ec) {
        if (!writeFailed()) failure_ = ec;
        std::filesystem::remove(stagedPath_, ec);
        stagedPath_.clear();
        memory_.clear();
        return false;
    }
    stagedPath_.clear();
    return true;
}

void Channel::withdraw() {
    if (stagedPath_.empty()) return;
    std::error_code ec;
    std::filesystem::remove(stagedPath_, ec);
    std::filesystem::remove(path_, ec);
    stagedPath_.clear();
    memory_.clear();
}

void Channel::fail() {
    if (!writeFailed()) failure_ = std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

void Channel::hold() {
    holding_ = true;
    held_.clear();
    heldLine_ = line_;
    heldPos_ = pos_;
    heldNonFinite_ = nonFinite_;
}

void Channel::releaseHeld() {
    if (!holding_) return;
    holding_ = false;
    emit(held_);
    held_.clear();
}

void Channel::discardHeld() {
    if (!holding_) return;
    holding_ = false;
    held_.clear();
    line_ = heldLine_;
    pos_ = heldPos_;
    nonFinite_ = heldNonFinite_;
}

void Channel::rewind() {
    holding_ = false;
    held_.clear();
    nonFinite_ = 0;
    line_.clear();
    pos_ = 0;
    if (sink_ == Sink::Memory || sink_ == Sink::File) memory_.clear();
    if (sink_ == Sink::File) {
        // What follows replaces all that was written; the rest is cut off on closing.
        extent_ = std::max(extent_, written_);
        written_ = 0;
        if (std::fseek(file_, 0, SEEK_SET) != 0) {
            fail();
            std::fclose(file_);
            file_ = nullptr;
            sink_ = Sink::None;
        }
    }
}

void Channel::put(std::string_view text) {
    if (pos_ == line_.size()) {  // the common case: text added at the end of the line
        line_.append(text);
        pos_ += text.size();
        return;
    }
    if (pos_ > line_.size()) line_.append(pos_ - line_.size(), ' ');
    const std::size_t overlap = std::min(text.size(), line_.size() - pos_);
    line_.replace(pos_, overlap, text.substr(0, overlap));
    line_.append(text.substr(overlap));
    pos_ += text.size();
}

void Channel::endLine() {
    line_.push_back('\n');
    emit(line_);
    line_.clear();
    pos_ = 0;
}

void Channel::emit(std::string_view text) {
    if (holding_) {
        held_.append(text);
        return;
    }
    switch (sink_) {
        case Sink::File: {
            if (writeFailed()) break;
            errno = 0;
            const std::size_t n = std::fwrite(text.data(), 1, text.size(), file_);
            written_ += n;
            if (keepCopy_) memory_.append(text.substr(0, n));
            if (n < text.size()) fail();
            break;
        }
        case Sink::Memory: memory_.append(text); break;
        case Sink::StdErr: std::fwrite(text.data(), 1, text.size(), stderr); break;
        case Sink::None: break;
    }
}

}  // namespace mervik
