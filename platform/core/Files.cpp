/*
 * Reads, writes and manages files by path, using POSIX descriptors for contents and
 * std::filesystem for queries, copies and directory work. Operations that write to a target path
 * first create its parent directory, then report failure through Fail, which fills the caller's
 * optional message. Plain writes truncate the target itself, while WriteAtomic builds a temporary
 * file next to it and renames that over it. TemporaryPrefix ties those temporaries to
 * RemoveStaleTemporaries, so both must keep using it.
 */
#include "platform/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace Platform::Files {
namespace {

namespace fs = std::filesystem;

// Returning false lets callers report and leave in one statement; without aError the message is
// dropped.
bool Fail(std::string* aError, const std::string& aMessage) {
    if (aError != nullptr) {
        *aError = aMessage;
    }
    return false;
}

std::string Cause(int aErrno) { return std::strerror(aErrno); }

// write may accept only part of the data, so the loop moves on by what was taken: 4096 of 10000
// bytes leaves 5904 for the next call. An interrupted call is repeated. On failure errno still
// holds the cause for the caller.
bool WriteAll(int aFd, const char* aData, size_t aSize) {
    while (aSize > 0) {
        const ssize_t written = ::write(aFd, aData, aSize);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        aData += written;
        aSize -= static_cast<size_t>(written);
    }
    return true;
}

bool EnsureParent(const std::string& aPath, std::string* aError) {
    const std::string parent = Parent(aPath);
    // A bare file name has an empty parent and needs no directory.
    return parent.empty() || CreateDirectories(parent, aError);
}

template <typename Container>
std::optional<Container> ReadAll(const std::string& aPath, std::string* aError) {
    const int fd = ::open(aPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Fail(aError, "cannot open '" + aPath + "': " + Cause(errno));
        return std::nullopt;
    }
    Container data;
    char buffer[65536];
    // Reads until read returns 0 instead of asking for the size first, so a file that grows or
    // reports no useful size is still read to its end.
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            // Saved before close, which may overwrite errno.
            const int error = errno;
            ::close(fd);
            Fail(aError, "cannot read '" + aPath + "': " + Cause(error));
            return std::nullopt;
        }
        if (count == 0)
            break;
        data.insert(data.end(), buffer, buffer + count);
    }
    ::close(fd);
    return data;
}

bool WritePlain(const std::string& aPath, const char* aData, size_t aSize, std::string* aError) {
    if (!EnsureParent(aPath, aError))
        return false;
    const int fd = ::open(aPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return Fail(aError, "cannot create '" + aPath + "': " + Cause(errno));
    const bool ok = WriteAll(fd, aData, aSize);
    const int error = errno;
    // close comes first in the condition so that the descriptor is released even after a failed
    // write. Its own failure counts too, since a file system may report a write error only then; a
    // write failure keeps its earlier cause.
    if (::close(fd) != 0 || !ok)
        return Fail(aError, "cannot write '" + aPath + "': " + Cause(ok ? errno : error));
    return true;
}

} // namespace

std::optional<std::string> ReadText(const std::string& aPath, std::string* aError) { return ReadAll<std::string>(aPath, aError); }
std::optional<std::vector<uint8_t>> ReadBytes(const std::string& aPath, std::string* aError) {
    return ReadAll<std::vector<uint8_t>>(aPath, aError);
}

bool WriteText(const std::string& aPath, std::string_view aText, std::string* aError) {
    return WritePlain(aPath, aText.data(), aText.size(), aError);
}

bool WriteBytes(const std::string& aPath, const std::vector<uint8_t>& aBytes, std::string* aError) {
    return WritePlain(aPath, reinterpret_cast<const char*>(aBytes.data()), aBytes.size(), aError);
}

std::string TemporaryPrefix(const std::string& aPath) { return aPath + ".tmp-"; }

bool WriteAtomic(const std::string& aPath, std::string_view aData, std::string* aError) {
    if (!EnsureParent(aPath, aError))
        return false;
    // Process id and counter together keep concurrent writers, in this process or others, off each
    // other's temporary: "save.json" may use "save.json.tmp-812-0". The counter is atomic because
    // several threads may write at once.
    static std::atomic<unsigned> counter{0};
    const std::string temporary = TemporaryPrefix(aPath) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    // 1. Write the new contents beside the target.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return Fail(aError, "cannot create '" + temporary + "': " + Cause(errno));
    bool ok = WriteAll(fd, aData.data(), aData.size());
    int error = errno;
    // 2. Make them durable before they take the target's name.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = errno;
    }
    // The descriptor is closed whatever happened before, but an earlier error stays the one
    // reported.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    // 3. Swap them in: rename is atomic within one file system.
    if (ok && ::rename(temporary.c_str(), aPath.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    // The target has not been replaced at this point, so removing the temporary leaves the old
    // contents as they were.
    if (!ok) {
        ::unlink(temporary.c_str());
        return Fail(aError, "cannot write '" + aPath + "': " + Cause(error));
    }
    // 4. Make the rename itself durable.
    const std::string parent = Parent(aPath);
    // An empty parent means the current directory, which open needs spelled as ".".
    const int dirFd = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

// Matches by name prefix alone, so it must not run while a WriteAtomic of the same path is in
// progress: that call's temporary would match as well.
int RemoveStaleTemporaries(const std::string& aPath) {
    const std::string prefix = FileName(TemporaryPrefix(aPath));
    const std::string parent = Parent(aPath);
    int removed = 0;
    // List returns a finished copy of the names, so unlinking in the loop does not disturb the
    // directory walk.
    for (const std::string& name : List(parent.empty() ? "." : parent)) {
        if (name.rfind(prefix, 0) == 0 && ::unlink(Join(parent, name).c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}

bool Exists(const std::string& aPath) {
    // Passing an error_code selects the overload that does not throw; a path that cannot be
    // examined counts as absent.
    std::error_code ec;
    return fs::exists(aPath, ec);
}

bool IsFile(const std::string& aPath) {
    std::error_code ec;
    return fs::is_regular_file(aPath, ec);
}

bool IsDirectory(const std::string& aPath) {
    std::error_code ec;
    return fs::is_directory(aPath, ec);
}

std::optional<uint64_t> Size(const std::string& aPath) {
    std::error_code ec;
    const auto size = fs::file_size(aPath, ec);
    // On failure file_size returns the largest value of its type, so ec must be checked before
    // size is used.
    if (ec)
        return std::nullopt;
    return static_cast<uint64_t>(size);
}

bool Delete(const std::string& aPath, std::string* aError) {
    if (IsDirectory(aPath))
        return Fail(aError, "'" + aPath + "' is a directory, not a file");
    // ENOENT is accepted because the file being gone is the result wanted.
    if (::unlink(aPath.c_str()) != 0 && errno != ENOENT)
        return Fail(aError, "cannot delete '" + aPath + "': " + Cause(errno));
    return true;
}

bool Move(const std::string& aFrom, const std::string& aTo, std::string* aError) {
    if (!EnsureParent(aTo, aError))
        return false;
    std::error_code ec;
    // A rename does not copy data, so moving a file to another file system fails here with a
    // message.
    fs::rename(aFrom, aTo, ec);
    if (ec)
        return Fail(aError, "cannot move '" + aFrom + "' to '" + aTo + "': " + ec.message());
    return true;
}

bool Copy(const std::string& aFrom, const std::string& aTo, std::string* aError) {
    if (!EnsureParent(aTo, aError))
        return false;
    std::error_code ec;
    fs::copy_file(aFrom, aTo, fs::copy_options::overwrite_existing, ec);
    if (ec)
        return Fail(aError, "cannot copy '" + aFrom + "' to '" + aTo + "': " + ec.message());
    return true;
}

bool CreateDirectories(const std::string& aPath, std::string* aError) {
    std::error_code ec;
    fs::create_directories(aPath, ec);
    // Success is judged by the directory being there, not by ec or the return value, which is
    // false when nothing had to be created.
    if (!IsDirectory(aPath))
        return Fail(aError, "cannot create the directory '" + aPath + "': " + ec.message());
    return true;
}

bool DeleteDirectory(const std::string& aPath, std::string* aError) {
    std::error_code ec;
    fs::remove_all(aPath, ec);
    // remove_all treats a missing path as nothing to do, so deleting an absent directory succeeds.
    if (ec || Exists(aPath))
        return Fail(aError, "cannot delete the directory '" + aPath + "': " + ec.message());
    return true;
}

std::vector<std::string> List(const std::string& aDirectory) {
    std::vector<std::string> names;
    std::error_code ec;
    // increment(ec) is used because ++ would throw. An unreadable directory gives the end iterator
    // at once, hence an empty list.
    for (fs::directory_iterator it(aDirectory, ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ListFilesRecursive(const std::string& aDirectory) {
    std::vector<std::string> paths;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(aDirectory, ec), end; !ec && it != end; it.increment(ec)) {
        // A separate error code keeps one entry whose type cannot be read from ending the walk,
        // since the loop stops when ec is set.
        std::error_code typeError;
        if (it->is_regular_file(typeError)) {
            paths.push_back(it->path().string());
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::string Join(std::string_view aDirectory, std::string_view aName) {
    // Must come before back(), which is undefined on an empty string.
    if (aDirectory.empty())
        return std::string(aName);
    std::string out(aDirectory);
    if (out.back() != '/')
        out += '/';
    return out + std::string(aName);
}

std::string Parent(std::string_view aPath) {
    const size_t slash = aPath.find_last_of('/');
    if (slash == std::string_view::npos)
        return {};
    // For "/a" the part before the slash is empty, which callers read as the current directory, so
    // the root is returned by name. "a/b" gives "a", and "a" gives an empty string.
    if (slash == 0)
        return "/";
    return std::string(aPath.substr(0, slash));
}

std::string FileName(std::string_view aPath) {
    const size_t slash = aPath.find_last_of('/');
    // A path ending in a slash gives an empty name.
    return std::string(slash == std::string_view::npos ? aPath : aPath.substr(slash + 1));
}

} // namespace Platform::Files
