#include "models/file_bytes.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string System_Problem(std::string_view what, int code) {
  return std::string(what) + ": " + std::generic_category().message(code);
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string File_Too_Large(std::uint64_t size, std::uint64_t limit) {
  return "file of " + std::to_string(size) + " bytes, more than the limit of " +
         std::to_string(limit) + " bytes (" + std::to_string(limit >> 30U) + " GiB)";
}

bool Read_File_Bytes(const std::string& path, std::uint64_t limit, std::string& bytes,
                     std::string& problem) {
  // Non-blocking, so that opening a FIFO cannot wait for a writer; a regular
  // file reads the same either way.
  const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.Get() < 0) {
    problem = System_Problem("cannot open", errno);
    return false;
  }
  struct stat status {};
  if (fstat(file.Get(), &status) != 0) {
    problem = System_Problem("cannot read", errno);
    return false;
  }
  if (S_ISDIR(status.st_mode)) {
    problem = "is a directory";
    return false;
  }
  // A device or a pipe could give bytes without end.
  if (!S_ISREG(status.st_mode)) {
    problem = "not a regular file";
    return false;
  }
  const auto size = static_cast<std::uint64_t>(status.st_size);
  if (size > limit) {
    problem = File_Too_Large(size, limit);
    return false;
  }
  bytes.assign(size, '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = read(file.Get(), bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      problem = System_Problem("cannot read", errno);
      return false;
    }
    // The file shrank while it was read: what is there is the file.
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  return true;
}
