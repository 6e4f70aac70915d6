// Paths that are no model file: each is refused with one line naming it,
// before anything large is allocated.
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/models/read_helpers.h"

namespace {

// A fresh folder of the test's own.
class FileErrorTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "models-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    const std::string command = "rm -rf '" + folder_ + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
  }
  std::string Path(const char* name) const { return folder_ + "/" + name; }
  std::string Write(const char* name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Path(name);
  }

 private:
  std::string folder_;
};

TEST_F(FileErrorTest, AMissingPathIsNamed) {
  const ReadResult result = Read_With_Traps(Path("missing.off"));
  EXPECT_FALSE(result.read);
  EXPECT_EQ(result.message, Path("missing.off") + ": cannot open: No such file or directory");
}

TEST_F(FileErrorTest, ADirectoryIsNamed) {
  ASSERT_EQ(mkdir(Path("models.off").c_str(), 0755), 0);
  EXPECT_EQ(Read_With_Traps(Path("models.off")).message, Path("models.off") + ": is a directory");
}

// A FIFO could block the open and a device give bytes without end.
TEST_F(FileErrorTest, APipeOrADeviceIsNoRegularFile) {
  ASSERT_EQ(mkfifo(Path("pipe.off").c_str(), 0644), 0);
  EXPECT_EQ(Read_With_Traps(Path("pipe.off")).message, Path("pipe.off") + ": not a regular file");
  EXPECT_EQ(Read_With_Traps("/dev/zero").message, "/dev/zero: not a regular file");
}

// Tested with a sparse file: its size is over the limit, its disk use none.
TEST_F(FileErrorTest, AFileOverOneGibibyteIsRefusedBeforeItIsRead) {
  const std::string path = Write("huge.stl", "");
  ASSERT_EQ(truncate(path.c_str(), (off_t{1} << 30) + 1), 0);
  EXPECT_EQ(Read_With_Traps(path).message,
            path + ": file of 1073741825 bytes, more than the limit of 1073741824 bytes (1 GiB)");
}

// Root reads any file, so the read is made in a child that has given up
// root first.
TEST_F(FileErrorTest, AnUnreadableFileIsNamed) {
  const std::string path = Write("secret.off", "OFF\n");
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  const std::string expected = path + ": cannot open: Permission denied";
  EXPECT_EXIT(
      {
        if (geteuid() == 0 && setuid(65534) != 0) std::_Exit(3);
        const ReadResult result = Read_With_Traps(path);
        std::_Exit(result.message == expected ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// The name a caller gives is shown as it is, with its non-printable bytes
// escaped, so that the message stays one line.
TEST(NameTest, NonPrintableBytesOfTheNameAreEscaped) {
  const ReadResult result = Read_Bytes_With_Traps("", "new\nline\x7f.off");
  EXPECT_EQ(result.message, "new\\x0aline\\x7f.off: empty file");
}

TEST(NameTest, BytesAndFileReadTheSame) {
  const std::string path = Text_Fixture("bad/two_coordinates.off");
  std::ifstream file(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(Read_Bytes_With_Traps(bytes, path).message, Read_With_Traps(path).message);
  EXPECT_TRUE(Read_Bytes_With_Traps("OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n", "web.off").read);
}

}  // namespace
