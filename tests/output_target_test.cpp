// Where the PDF writers of both programs are pointed: a regular file is
// replaced whole, anything else is written into and left as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "run_tool.h"

namespace {

namespace fs = std::filesystem;

const std::string kPuzzle = "1001011010100101";

std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads a FIFO to its end on a thread of its own, as a reader at the other
// end of a pipe would.
class FifoReader {
 public:
  explicit FifoReader(fs::path fifo) : fifo_(std::move(fifo)), thread_([this] {
    const int fd = open(fifo_.c_str(), O_RDONLY);
    char buffer[65536];
    for (ssize_t n; fd >= 0 && (n = read(fd, buffer, sizeof buffer)) > 0;) got_.append(buffer, static_cast<size_t>(n));
    if (fd >= 0) close(fd);
  }) {}
  // What arrived. A writer that never came is stood in for, so the thread ends.
  std::string finish() {
    if (const int fd = open(fifo_.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) close(fd);
    thread_.join();
    return got_;
  }

 private:
  fs::path fifo_;
  std::string got_;
  std::thread thread_;
};

class OutputTarget : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("zerone-target-" + std::to_string(getpid()) + "-" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(dir_ / "catalogue.jsonl") << "{\"puzzle\":\"" << kPuzzle << "\"}\n";
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
};

struct Writer {
  const char* name;
  std::function<ToolRun(const fs::path& dir, const std::string& target)> run;
  std::string failurePrefix;  // before a failed write's message on standard error
};

const Writer kWriters[] = {
    {"book",
     [](const fs::path& dir, const std::string& target) {
       return RunMaker({"book", (dir / "catalogue.jsonl").string(), "--out", target, "--quiet"});
     },
     "zerone-maker book: "},
    {"--to-pdf", [](const fs::path&, const std::string& target) { return RunTool({"--board", kPuzzle, "--to-pdf", target}); },
     ""},
};

TEST_F(OutputTarget, RegularFilesAreReplacedAndEverythingElseWrittenInto) {
  const bool root = geteuid() == 0;
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    fs::remove_all(dir_ / "t");
    fs::create_directories(dir_ / "t");
    const fs::path t = dir_ / "t";

    // A new file, and an existing one that keeps its permissions.
    ToolRun run = writer.run(dir_, (t / "new.pdf").string());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(slurp(t / "new.pdf").starts_with("%PDF-"));
    std::ofstream(t / "old.pdf") << "old";
    fs::permissions(t / "old.pdf", fs::perms::owner_read | fs::perms::owner_write);
    run = writer.run(dir_, (t / "old.pdf").string());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(slurp(t / "old.pdf").starts_with("%PDF-"));
    EXPECT_EQ(fs::status(t / "old.pdf").permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // A symbolic link is followed and stays a link, dangling or not.
    std::ofstream(t / "target.pdf") << "old";
    fs::create_symlink("target.pdf", t / "link.pdf");
    fs::create_symlink("nothing-yet.pdf", t / "dangling.pdf");
    for (const char* link : {"link.pdf", "dangling.pdf"}) {
      run = writer.run(dir_, (t / link).string());
      EXPECT_EQ(run.status, 0) << link << run.err;
      EXPECT_TRUE(fs::is_symlink(t / link)) << link;
      EXPECT_TRUE(slurp(t / link).starts_with("%PDF-")) << link;
    }
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(t / "nothing-yet.pdf")));

    // A FIFO: its reader gets the document, and it stays a FIFO.
    ASSERT_EQ(mkfifo((t / "fifo").c_str(), 0600), 0);
    FifoReader reader(t / "fifo");
    run = writer.run(dir_, (t / "fifo").string());
    const std::string read = reader.finish();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(read.starts_with("%PDF-") && read.ends_with("%%EOF\n")) << read.size();
    EXPECT_TRUE(fs::is_fifo(t / "fifo"));

    // Failures name the path given, leave nothing behind, and write no temporary.
    const struct {
      std::string target, message;
    } failures[] = {
        {(t / "missing" / "out.pdf").string(), "open " + (t / "missing" / "out.pdf").string() + ": no such file or directory"},
        {t.string(), "open " + t.string() + ": is a directory"},
    };
    for (const auto& failure : failures) {
      run = writer.run(dir_, failure.target);
      EXPECT_EQ(run.status, 1) << failure.target;
      EXPECT_EQ(StripLogPrefixes(run.err), writer.failurePrefix + failure.message + "\n");
    }
    EXPECT_FALSE(fs::exists(t / "missing"));

    // Character devices, made here as /dev/full and /dev/null are (only
    // root can): never replaced, written into, a full one's failure reported.
    if (root) {
      ASSERT_EQ(mknod((t / "full").c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
      ASSERT_EQ(mknod((t / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
      run = writer.run(dir_, (t / "full").string());
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(StripLogPrefixes(run.err),
                writer.failurePrefix + "write " + (t / "full").string() + ": no space left on device\n");
      run = writer.run(dir_, (t / "null").string());
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_TRUE(fs::is_character_file(t / "full"));
      EXPECT_TRUE(fs::is_character_file(t / "null"));
    }
    // Nothing but what the rows made: no temporary file is left.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(t)) ++entries;
    EXPECT_EQ(entries, root ? 9u : 7u);
  }
}

TEST_F(OutputTarget, ABookOnStandardOutput) {
  const ToolRun run = RunMaker({"book", (dir_ / "catalogue.jsonl").string(), "--out", "-"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("%PDF-") && run.out.ends_with("%%EOF\n"));
  EXPECT_FALSE(fs::exists("-"));
  const ToolRun full = RunProgram(ZERONE_MAKER_BINARY, {"book", (dir_ / "catalogue.jsonl").string(), "--out", "-"},
                                  "/dev/null", 60, "/dev/full");
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, "zerone-maker book: write standard output: no space left on device\n");
}

}  // namespace
