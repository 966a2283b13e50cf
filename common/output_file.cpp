#include "common/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <optional>

#include "common/system_error.h"

namespace common {
namespace {

// Links followed before the name counts as a loop, as the kernel's own limit.
constexpr int kMostLinks = 40;

// What a name finally stands for, once its symbolic links are followed.
struct Target {
  std::string path;           // the name of the file itself
  std::optional<mode_t> mode; // its type and permissions; none when it does not exist
};

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// The target, or the errno value of the failure.
std::pair<Target, int> follow(std::string path) {
  for (int links = 0; links <= kMostLinks; ++links) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) {
      if (errno == ENOENT) return {{path, std::nullopt}, 0};
      return {{}, errno};
    }
    if (!S_ISLNK(info.st_mode)) return {{path, info.st_mode}, 0};
    std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1, '\0');
    const ssize_t length = readlink(path.c_str(), link.data(), link.size());
    if (length < 0) return {{}, errno};
    link.resize(static_cast<std::size_t>(length));
    path = link.starts_with('/') ? link : folderOf(path) + link;
  }
  return {{}, ELOOP};
}

// Writes all the bytes to the descriptor; 0, or the errno value.
int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

zerone::Error failure(const char* operation, const std::string& path, int cause) {
  return zerone::NewError(SystemError(operation, path, cause));
}

// A regular file, or a new one, replaced through a temporary beside it.
zerone::Error replace(const std::string& shown, const Target& target, std::string_view bytes, bool syncNow) {
  // A name of this process's own; O_EXCL makes sure it is new.
  static std::atomic<unsigned> made{0};
  std::string temporary;
  int fd = -1;
  while (fd < 0) {
    temporary = target.path + "." + std::to_string(getpid()) + "-" + std::to_string(made++) + ".part";
    // The new file's permissions, as any file created here would get them.
    fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return failure("open", shown, errno);
  }
  // A file replaced keeps its permissions.
  if (target.mode) fchmod(fd, *target.mode & 0777);
  int cause = writeAll(fd, bytes);
  // On disk before it takes the name: a crash leaves the old file, not an
  // empty one. (Files synced later are the caller's: SyncFolder.)
  if (cause == 0 && syncNow && fsync(fd) != 0) cause = errno;
  if (close(fd) != 0 && cause == 0) cause = errno;
  if (cause != 0) {
    unlink(temporary.c_str());
    return failure("write", shown, cause);
  }
  // Something else may have taken the name meanwhile; a device there stays.
  struct stat now {};
  if (lstat(target.path.c_str(), &now) == 0 && !S_ISREG(now.st_mode)) {
    unlink(temporary.c_str());
    return failure("write", shown, EEXIST);
  }
  if (std::rename(temporary.c_str(), target.path.c_str()) != 0) {
    cause = errno;
    unlink(temporary.c_str());
    return failure("rename", shown, cause);
  }
  return nullptr;
}

// A device or a FIFO, written into as it is.
zerone::Error writeInto(const std::string& shown, const Target& target, std::string_view bytes) {
  if (S_ISDIR(*target.mode)) return failure("open", shown, EISDIR);
  const int fd = open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return failure("open", shown, errno);
  int cause = writeAll(fd, bytes);
  if (close(fd) != 0 && cause == 0) cause = errno;
  return cause != 0 ? failure("write", shown, cause) : nullptr;
}

}  // namespace

zerone::Error WriteOutputFile(const std::string& path, std::string_view bytes, bool syncNow) {
  if (path.empty()) return failure("open", path, ENOENT);
  const auto [target, cause] = follow(path);
  if (cause != 0) return failure("open", path, cause);
  if (!target.mode || S_ISREG(*target.mode)) return replace(path, target, bytes, syncNow);
  return writeInto(path, target, bytes);
}

zerone::Error WriteStandardOutput(std::string_view bytes) {
  // What stdio holds comes first.
  if (std::fflush(stdout) != 0) return failure("write", "standard output", errno != 0 ? errno : EIO);
  if (const int cause = writeAll(STDOUT_FILENO, bytes)) return failure("write", "standard output", cause);
  return nullptr;
}

zerone::Error OpenOutputFolder(const std::string& path) {
  struct stat status;
  if (lstat(path.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) return nullptr;
    return zerone::NewError(path + ": not a folder; files are written only into a folder");
  }
  if (errno != ENOENT) return zerone::NewError(SystemError("open", path, errno));
  if (mkdir(path.c_str(), 0777) != 0) return zerone::NewError(SystemError("create", path, errno));
  return nullptr;
}

zerone::Error SyncFolder(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return failure("open", path, errno);
  // The whole file system at once: one wait for thousands of files.
  int cause = syncfs(fd) != 0 ? errno : 0;
  if (cause == 0 && fsync(fd) != 0) cause = errno;
  close(fd);
  return cause != 0 ? failure("sync", path, cause) : nullptr;
}

}  // namespace common
