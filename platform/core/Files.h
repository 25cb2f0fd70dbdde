#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Files by path. Nothing throws and nothing logs (callers may be on a worker thread): failures
/// return false or none and, when aError is given, a sentence naming the path and the cause.
namespace Platform::Files {

[[nodiscard]] std::optional<std::string> ReadText(const std::string& aPath, std::string* aError = nullptr);
[[nodiscard]] std::optional<std::vector<uint8_t>> ReadBytes(const std::string& aPath, std::string* aError = nullptr);

/// Replaces the file's contents in place (a crash may leave it partly written; see WriteAtomic).
/// Missing parent directories are created.
bool WriteText(const std::string& aPath, std::string_view aText, std::string* aError = nullptr);
bool WriteBytes(const std::string& aPath, const std::vector<uint8_t>& aBytes, std::string* aError = nullptr);

/// Replaces the file so that at every moment, even across a crash or power loss, it holds either
/// the old or the new contents: the data goes to a temporary file beside it, is flushed to the
/// disk, and is renamed over the target; the directory is flushed too. Missing parent directories
/// are created. On failure the old file is left untouched and the temporary file removed.
bool WriteAtomic(const std::string& aPath, std::string_view aData, std::string* aError = nullptr);

/// The temporary files WriteAtomic uses for aPath start with this prefix.
[[nodiscard]] std::string TemporaryPrefix(const std::string& aPath);
/// Removes temporary files an interrupted WriteAtomic of aPath left behind; returns how many.
int RemoveStaleTemporaries(const std::string& aPath);

[[nodiscard]] bool Exists(const std::string& aPath);
[[nodiscard]] bool IsFile(const std::string& aPath);
[[nodiscard]] bool IsDirectory(const std::string& aPath);
/// The size in bytes; none when there is no such file.
[[nodiscard]] std::optional<uint64_t> Size(const std::string& aPath);

/// Removes a file (not a directory). True when it is gone afterwards, also when it never existed.
bool Delete(const std::string& aPath, std::string* aError = nullptr);
/// Renames or moves, replacing an existing target file.
bool Move(const std::string& aFrom, const std::string& aTo, std::string* aError = nullptr);
bool Copy(const std::string& aFrom, const std::string& aTo, std::string* aError = nullptr);

/// Creates the directory and its missing parents; true when it exists afterwards.
bool CreateDirectories(const std::string& aPath, std::string* aError = nullptr);
/// Removes the directory with everything in it; true when it is gone afterwards.
bool DeleteDirectory(const std::string& aPath, std::string* aError = nullptr);
/// Names (not paths) of the entries of a directory, sorted; empty when it cannot be read.
[[nodiscard]] std::vector<std::string> List(const std::string& aDirectory);
/// Paths of the files below the directory, at any depth, sorted.
[[nodiscard]] std::vector<std::string> ListFilesRecursive(const std::string& aDirectory);

/// Path helpers on '/'-separated text.
[[nodiscard]] std::string Join(std::string_view aDirectory, std::string_view aName);
[[nodiscard]] std::string Parent(std::string_view aPath);
[[nodiscard]] std::string FileName(std::string_view aPath);

} // namespace Platform::Files
